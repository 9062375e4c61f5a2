"""Reads a .vtu with VTK's own XML reader and prints its arrays as JSON:
run by ParaView's Python (pvpython), which brings VTK's modules.

usage: pvpython vtu_dump.py <grid.vtu>
"""
import json
import sys

from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader


def values(array):
    n, c = array.GetNumberOfTuples(), array.GetNumberOfComponents()
    if c == 1:
        return [array.GetValue(i) for i in range(n)]
    return [list(array.GetTuple(i)) for i in range(n)]


def main():
    reader = vtkXMLUnstructuredGridReader()
    reader.SetFileName(sys.argv[1])
    reader.Update()
    if reader.GetErrorCode() != 0:
        raise SystemExit("reader error %d" % reader.GetErrorCode())
    grid = reader.GetOutput()
    out = {"points": [list(grid.GetPoint(i)) for i in range(grid.GetNumberOfPoints())],
           "cells": [], "types": [], "point": {}, "cell": {}, "field": {}, "arrayTypes": {}}
    for i in range(grid.GetNumberOfCells()):
        cell = grid.GetCell(i)
        out["types"].append(grid.GetCellType(i))
        out["cells"].append([cell.GetPointId(k) for k in range(cell.GetNumberOfPoints())])
    for name, data in (("point", grid.GetPointData()), ("cell", grid.GetCellData())):
        for k in range(data.GetNumberOfArrays()):
            a = data.GetArray(k)
            out[name][a.GetName()] = values(a)
            out["arrayTypes"][name + ":" + a.GetName()] = a.GetDataTypeAsString()
    fd = grid.GetFieldData()
    for k in range(fd.GetNumberOfArrays()):
        a = fd.GetAbstractArray(k)
        out["field"][a.GetName()] = a.GetValue(0)
    out["pointsType"] = grid.GetPoints().GetData().GetDataTypeAsString()
    print(json.dumps(out))


main()
