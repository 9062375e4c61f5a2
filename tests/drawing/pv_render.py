"""Renders a .vtu with ParaView's batch renderer to a PNG: the elements
coloured by material type in the drawing's colours, on white, seen from the
front left and above, with a legend that names each type. The integer
`type` array is taken as categories: each value its own colour and name
(annotations), not a place on a continuous scale. Run under xvfb-run (pvbatch's offscreen switch is not
used: it aborts on these machines).

usage: xvfb-run -a pvbatch pv_render.py <grid.vtu> <out.png> <width> <height>
"""
import sys

from paraview.simple import (ColorBy, GetActiveViewOrCreate, GetColorTransferFunction, GetScalarBar, Render,
                             SaveScreenshot,
                             Show, XMLUnstructuredGridReader)

# The drawing's colours of material types 0 to 5.
TYPE_COLOURS = ["#808080", "#1f4e9c", "#2e8b57", "#b8860b", "#7b3fa0", "#008b8b"]


def rgb(hex_colour):
    return [int(hex_colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]


def main():
    source, png, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    grid = XMLUnstructuredGridReader(FileName=[source])
    view = GetActiveViewOrCreate("RenderView")
    view.ViewSize = [width, height]
    view.Background = [1, 1, 1]
    try:
        view.UseColorPaletteForBackground = 0
    except AttributeError:
        pass
    view.OrientationAxesVisibility = 1
    display = Show(grid, view)
    display.SetRepresentationType("Wireframe")
    display.LineWidth = 3.0
    display.RenderLinesAsTubes = 0
    ColorBy(display, ("CELLS", "type"))
    lut = GetColorTransferFunction("type")
    lut.InterpretValuesAsCategories = 1
    lut.Annotations = [str(v) for t in range(6) for v in (t, "material type %d" % t if t else "no material type")]
    lut.IndexedColors = [c for colour in TYPE_COLOURS for c in rgb(colour)]
    display.SetScalarBarVisibility(view, True)
    bar = GetScalarBar(lut, view)
    bar.Title = "type"
    bar.ComponentTitle = ""
    bar.TitleColor = bar.LabelColor = [0, 0, 0]
    view.ResetCamera()
    camera = view.GetActiveCamera()
    camera.SetViewUp(0, 0, 1)
    focal = camera.GetFocalPoint()
    camera.SetPosition(focal[0] - 1.0, focal[1] - 2.0, focal[2] + 1.2)
    view.ResetCamera()
    Render(view)
    SaveScreenshot(png, view, ImageResolution=[width, height], TransparentBackground=0)


main()
