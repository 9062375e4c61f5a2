// The texts of the drawing, English and Romanian, and how one is made XML
// text for the drawing.
#pragma once

#include <initializer_list>
#include <string>

#include "model/model_check.h"
#include "platform/bilingual.h"
#include "text/layout.h"

namespace korvat {

// One line of a message, written by the layout writer and made XML text.
std::string say(const Layout<0>& layout, std::initializer_list<Value> values = {});

// For a plane model. It shows the same axes as kCaptionPlan, which names the view from above among
// the views of a spatial model; the two names differ by one letter. In each pair here the English
// text comes first and the Romanian second. The Romanian is written without diacritics:
// textWidth() counts bytes, and an accented letter would count as two in UTF-8.
inline constexpr Bilingual kCaptionPlane{R"~("Plane X-Y")~"_layout, R"~("Planul X-Y")~"_layout};
// The axis names in the captions of the front, side and plan views are repeated in kScaleOfViews,
// so they have to change together.
inline constexpr Bilingual kCaptionFront{R"~("View X-Z (front)")~"_layout, R"~("Vedere X-Z (din fata)")~"_layout};
inline constexpr Bilingual kCaptionSide{R"~("View Y-Z (side)")~"_layout, R"~("Vedere Y-Z (laterala)")~"_layout};
inline constexpr Bilingual kCaptionPlan{R"~("View X-Y (plan)")~"_layout, R"~("Vedere X-Y (plan)")~"_layout};
// Not among the views that kScaleOfViews names.
inline constexpr Bilingual kCaptionAxonometric{R"~("Axonometric view")~"_layout, R"~("Vedere axonometrica")~"_layout};

// Takes four values in this order: the unit as text, then the nodes, the elements and the errors
// as integers. {"m", 12, 20, 0} gives "Unit of length: m; nodes (NN): 12; elements (NEL): 20;
// errors: 0". Both languages must keep the same order, since one list of values serves either.
inline constexpr Bilingual kCounts{
    R"~("Unit of length: " A "; nodes (NN): " I0 "; elements (NEL): " I0 "; errors: " I0)~"_layout,
    R"~("Unitatea de lungime: " A "; noduri (NN): " I0 "; elemente (NEL): " I0 "; erori: " I0)~"_layout,
};
inline constexpr Bilingual kScale{R"~("Scale")~"_layout, R"~("Scara")~"_layout};
// Lists the three views by their axes because the axonometric view does not share this scale.
inline constexpr Bilingual kScaleOfViews{R"~("Scale of the views X-Z, Y-Z, X-Y")~"_layout,
                                       R"~("Scara vederilor X-Z, Y-Z, X-Y")~"_layout};
// The length of a heading matters on a one-line scale. At font size 11 these 18 characters take
// 123 units and a gap of 5, and writeScaleLine() drops the heading when fewer than 40 units would
// remain for the bar. The Romanian text has 20 characters and needs 142, so it is dropped sooner.
inline constexpr Bilingual kScaleOfView{R"~("Scale of this view")~"_layout, R"~("Scara acestei vederi")~"_layout};

// For a model in which drawnNode() holds for no node.
inline constexpr Bilingual kNothingToDraw{R"~("Nothing to draw: no node has coordinates.")~"_layout,
                                        R"~("Nimic de desenat: nici un nod nu are coordonate.")~"_layout};
// Takes the value of NGL, so that the reader sees which number ruled out both kinds of model.
inline constexpr Bilingual kNeitherPlaneNorSpatial{
    R"~("Nothing to draw: the model is neither plane nor spatial (NGL = " I0 ").")~"_layout,
    R"~("Nimic de desenat: modelul nu este nici plan, nici spatial (NGL = " I0 ").")~"_layout,
};

inline constexpr Bilingual kMaterials{R"~("Material types")~"_layout, R"~("Tipuri de material")~"_layout};
// Takes the type, then the first and the last element of a run: {2, 5, 9} gives "Type 2: elements
// 5 - 9".
inline constexpr Bilingual kTypeElements{R"~("Type " I0 ": elements " I0 " - " I0)~"_layout,
                                       R"~("Tipul " I0 ": elementele " I0 " - " I0)~"_layout};
// For a run of one element, which would otherwise read "5 - 5". It takes two values where
// kTypeElements takes three, so the text and its values must be chosen together.
inline constexpr Bilingual kTypeElement{R"~("Type " I0 ": element " I0)~"_layout,
                                      R"~("Tipul " I0 ": elementul " I0)~"_layout};
// Takes the type alone, so a type that no element uses can still have its line in the legend.
inline constexpr Bilingual kTypeNoElement{R"~("Type " I0 ": no element")~"_layout,
                                        R"~("Tipul " I0 ": nici un element")~"_layout};
// Has no type to name, so its two values are the first and the last element.
inline constexpr Bilingual kNoTypeElements{R"~("No material type: elements " I0 " - " I0)~"_layout,
                                         R"~("Fara tip de material: elementele " I0 " - " I0)~"_layout};
// The single-element form of kNoTypeElements, with one value.
inline constexpr Bilingual kNoTypeElement{R"~("No material type: element " I0)~"_layout,
                                        R"~("Fara tip de material: elementul " I0)~"_layout};

inline constexpr Bilingual kSupports{R"~("Supports")~"_layout, R"~("Reazeme")~"_layout};
// The symbol stands once per blocked direction, so a node blocked in two directions can show two
// triangles; a direction seen end-on has no screen direction to draw it along.
inline constexpr Bilingual kSupport{R"~("Support, one for each blocked direction")~"_layout,
                                  R"~("Reazem, cate unul pe fiecare directie blocata")~"_layout};
inline constexpr Bilingual kSpring{R"~("Elastic support (spring), one for each direction")~"_layout,
                                 R"~("Reazem elastic (resort), cate unul pe fiecare directie")~"_layout};

// The colour is part of the wording: it has to agree with kRed in symbols.h.
inline constexpr Bilingual kErrors{R"~("Errors marked in red")~"_layout, R"~("Erori marcate cu rosu")~"_layout};
// The number of the error is a value here and in the other "Error type" lines, not part of the
// text, so the wording does not depend on the numbering. The end of each line tells how the error
// looks in the views and must follow the drawing.
inline constexpr Bilingual kTooShort{R"~("Error type " I0 ": elements too short, marked at their node")~"_layout,
                                   R"~("Eroare tip " I0 ": elemente prea scurte, marcate in nodul lor")~"_layout};
// With one end known there is a place for a mark, though no line can be drawn; compare kNoEnd.
inline constexpr Bilingual kOneEnd{
    R"~("Error type " I0 ": elements with one end node only, marked at that node")~"_layout,
    R"~("Eroare tip " I0 ": elemente cu un singur nod de capat, marcate in acel nod")~"_layout};
// Without end nodes there is no place to put a mark, so the legend says that they are not drawn.
inline constexpr Bilingual kNoEnd{R"~("Error type " I0 ": elements without end nodes, not drawn")~"_layout,
                                R"~("Eroare tip " I0 ": elemente fara noduri de capat, nedesenate")~"_layout};
inline constexpr Bilingual kIdentical{R"~("Error type " I0 ": nodes with identical coordinates, circled")~"_layout,
                                    R"~("Eroare tip " I0 ": noduri cu coordonate identice, incercuite")~"_layout};
// Such nodes fail drawnNode(), so nothing in the views shows them.
inline constexpr Bilingual kWithoutCoordinates{
    R"~("Error type " I0 ": nodes without coordinates, not drawn")~"_layout,
    R"~("Eroare tip " I0 ": noduri fara coordonate, nedesenate")~"_layout};
// Takes no value, unlike its neighbours: it names no error type, only elements whose other end is
// missing from the views.
inline constexpr Bilingual kToNodesNotDrawn{
    R"~("Elements to nodes not drawn, marked at their other end")~"_layout,
    R"~("Elemente spre noduri nedesenate, marcate la celalalt capat")~"_layout};
// Told by the style of the line rather than by a mark.
inline constexpr Bilingual kNoCharacteristics{
    R"~("Error type " I0 ": elements without characteristics, dashed")~"_layout,
    R"~("Eroare tip " I0 ": elemente fara caracteristici, cu linie intrerupta")~"_layout,
};
// One bar here, two in kElementAgain: the number of bars is what tells the two errors apart at an
// element's middle.
inline constexpr Bilingual kInTwoGroups{
    R"~("Error type " I0 ": elements in more than one group, barred at their middle")~"_layout,
    R"~("Eroare tip " I0 ": elemente in mai multe grupuri, barate la mijloc")~"_layout,
};
inline constexpr Bilingual kElementAgain{
    R"~("Error type " I0 ": elements declared again, barred twice at their middle")~"_layout,
    R"~("Eroare tip " I0 ": elemente declarate din nou, barate de doua ori la mijloc")~"_layout,
};
// Says "where drawn" because a node named here may still be one that is not drawn. Shares the
// double ring with kIncidenceAgain, so the shape alone does not tell which of the two errors a
// node has.
inline constexpr Bilingual kCoordinatesAgain{
    R"~("Error type " I0 ": nodes given coordinates again, ringed twice where drawn")~"_layout,
    R"~("Eroare tip " I0 ": noduri cu coordonate date din nou, cu doua cercuri unde sunt desenate")~"_layout,
};
inline constexpr Bilingual kIncidenceAgain{
    R"~("Error type " I0 ": nodes given an incidence list again, ringed twice")~"_layout,
    R"~("Eroare tip " I0 ": noduri cu lista de incidenta data din nou, cu doua cercuri")~"_layout,
};
// A tail for a list that was cut short. The leading space belongs to it: after "4, 7, 9" it gives
// "4, 7, 9 and 3 more".
inline constexpr Bilingual kMore{R"~(" and " I0 " more")~"_layout, R"~(" si inca " I0)~"_layout};
inline constexpr Bilingual kSeeListing{
    R"~("Every error of the run is reported in the listing.")~"_layout,
    R"~("Toate erorile rularii sunt raportate in fisierul de iesire.")~"_layout};

// The restraint and elastic-support records not read because they named a
// node outside 1..NN.
inline constexpr Bilingual kSupportsOutsideHeading{
    R"~("Support records not read: their nodes are outside 1 .. NN")~"_layout,
    R"~("Inregistrari de reazeme necitite: nodurile lor sunt in afara 1 .. NN")~"_layout};
inline constexpr Bilingual kRestraintOutsideNode{
    R"~("Restraint for node " I0 " (line " I0 ", codes " A "): no such node, NN = " I0)~"_layout,
    R"~("Blocaj pentru nodul " I0 " (linia " I0 ", coduri " A "): nu exista acest nod, NN = " I0)~"_layout};
// The form for a range: a second node number comes before the line, so there are five values, and
// those after the first node move up by one place against kRestraintOutsideNode.
inline constexpr Bilingual kRestraintOutsideNodes{
    R"~("Restraints for nodes " I0 " to " I0 " (line " I0 ", codes " A "): outside 1 .. NN, NN = " I0)~"_layout,
    R"~("Blocaje pentru nodurile " I0 " la " I0 " (linia " I0 ", coduri " A "): in afara 1 .. NN, NN = " I0)~"_layout};
// Takes the node, the line and NN; an elastic support has no codes to show here.
inline constexpr Bilingual kElasticOutsideNode{
    R"~("Elastic support for node " I0 " (line " I0 "): no such node, NN = " I0)~"_layout,
    R"~("Reazem elastic pentru nodul " I0 " (linia " I0 "): nu exista acest nod, NN = " I0)~"_layout};
// The node numbers come as one finished text, so the list can have any length without another
// layout.
inline constexpr Bilingual kOneDigitAway{R"~("nodes one digit away: " A)~"_layout,
                                       R"~("noduri la o cifra distanta: " A)~"_layout};
// Has no leading space, unlike kMore: it reads as a line of its own, not as the tail of another.
inline constexpr Bilingual kMoreSupportsOutside{
    R"~("and " I0 " more support records not read, each told in the listing")~"_layout,
    R"~("si inca " I0 " inregistrari de reazeme necitite, fiecare aratata in listing")~"_layout};

// Says "warnings" to keep these findings, marked in orange, apart from the errors marked in red.
inline constexpr Bilingual kModelCheckHeading{R"~("Model check (warnings)")~"_layout,
                                            R"~("Verificarea modelului (avertismente)")~"_layout};
// One line per kind of the model check, in kind order.
inline constexpr Bilingual<Layout<0>> kModelCheckTexts[kModelCheckKinds] = {
    {R"~("Elements joining the same two nodes as another, barred at their middle")~"_layout,
     R"~("Elemente care unesc aceleasi doua noduri ca altul, barate la mijloc")~"_layout},
    {R"~("Nodes no element joins, ringed")~"_layout, R"~("Noduri neunite de nici un element, incercuite")~"_layout},
    {R"~("Parts without any support, a triangle at each node")~"_layout,
     R"~("Parti fara nici un reazem, triunghi in fiecare nod")~"_layout},
    {R"~("Parts that are mechanisms, a triangle down at each node, an arrow along the first motion")~"_layout,
     R"~("Parti care sunt mecanisme, triunghi intors in fiecare nod, o sageata dupa prima miscare")~"_layout},
    {R"~("Nodes nearly on one another, a plus at each")~"_layout,
     R"~("Noduri aproape suprapuse, un plus la fiecare")~"_layout},
    {R"~("Nodes on an element that does not join them, a diamond")~"_layout,
     R"~("Noduri pe un element care nu le uneste, un romb")~"_layout},
    {R"~("Elements far longer than their neighbours, a square at their middle")~"_layout,
     R"~("Elemente mult mai lungi decat vecinii, un patrat la mijloc")~"_layout},
    {R"~("Nodes far from all their neighbours, a cross")~"_layout,
     R"~("Noduri departe de toti vecinii, o cruce")~"_layout},
    {R"~("Nodes their bars and supports do not hold in every direction, a barred ring")~"_layout,
     R"~("Noduri pe care barele si reazemele nu le tin in toate directiile, un cerc barat")~"_layout},
    {R"~("Parts whose supports leave a rigid-body motion, a barred triangle at their lowest node")~"_layout,
     R"~("Parti ale caror reazeme lasa o miscare de corp rigid, triunghi barat in nodul lor cel mai mic")~"_layout},
    {R"~("Material types whose modulus or limit strain cannot be right")~"_layout,
     R"~("Tipuri de material cu modul sau deformatie limita imposibile")~"_layout},
};
// The short name of each kind, for the tooltips.
inline constexpr Bilingual<Layout<0>> kModelCheckNamesShown[kModelCheckKinds] = {
    {R"~("warning: element given twice")~"_layout, R"~("avertisment: element dat de doua ori")~"_layout},
    {R"~("warning: node no element joins")~"_layout, R"~("avertisment: nod neunit")~"_layout},
    {R"~("warning: part without support")~"_layout, R"~("avertisment: parte fara reazem")~"_layout},
    {R"~("warning: part that is a mechanism")~"_layout, R"~("avertisment: parte care este mecanism")~"_layout},
    {R"~("warning: nodes nearly on one another")~"_layout, R"~("avertisment: noduri aproape suprapuse")~"_layout},
    {R"~("warning: node on an element")~"_layout, R"~("avertisment: nod pe un element")~"_layout},
    {R"~("warning: element far longer than its neighbours")~"_layout,
     R"~("avertisment: element mult mai lung decat vecinii")~"_layout},
    {R"~("warning: node far from its neighbours")~"_layout, R"~("avertisment: nod departe de vecini")~"_layout},
    {R"~("warning: node not held in every direction")~"_layout,
     R"~("avertisment: nod netinut in toate directiile")~"_layout},
    {R"~("warning: supports that leave a rigid-body motion")~"_layout,
     R"~("avertisment: reazeme care lasa o miscare de corp rigid")~"_layout},
    {R"~("warning: material data that cannot be right")~"_layout,
     R"~("avertisment: date de material imposibile")~"_layout},
};

// The value is how many nodes go without a number, not a limit. The advice to hover holds only
// while the drawing has tooltips; see kTooLargeForTooltips.
inline constexpr Bilingual kNodesNotNumbered{
    R"~("Numbers of " I0 " nodes not shown: hover them")~"_layout,
    R"~("Numerele a " I0 " noduri nu sunt afisate: treceti cu mouse-ul peste ele")~"_layout};
inline constexpr Bilingual kElementsNotNumbered{
    R"~("Numbers of " I0 " elements not shown: hover them")~"_layout,
    R"~("Numerele a " I0 " elemente nu sunt afisate: treceti cu mouse-ul peste ele")~"_layout};
// Here the value is the limit up to which numbers are drawn, not the size of the model.
inline constexpr Bilingual kTooManyToNumber{
    R"~("Numbers are drawn up to " I0 " nodes and elements: hover the model to identify them")~"_layout,
    R"~("Numerele se deseneaza pana la " I0 " noduri si elemente: treceti cu mouse-ul peste model")~"_layout};
// The value is again a limit, in elements. Beyond it hovering shows nothing, so the reader is sent
// to another program instead of being told to hover.
inline constexpr Bilingual kTooLargeForTooltips{
    R"~("The model is too large for tooltips (over " I0 " elements): open it in ParaView, run with --vtk")~"_layout,
    R"~("Modelul este prea mare pentru etichete (peste " I0 " elemente): deschideti-l in ParaView, rulati cu --vtk")~"_layout};
// Opens with a text value, followed by the number of bars, as in "View X-Z (front): 7 bars too
// close ...". A caption put there must be in the same language as the line around it.
inline constexpr Bilingual kBarsLeftOut{
    R"~(A ": " I0 " bars too close to draw apart at this size are not drawn (hover them)")~"_layout,
    R"~(A ": " I0 " bare prea apropiate pentru a fi desenate separat nu sunt desenate (treceti cu mouse-ul peste ele)")~"_layout};

// The tooltips of nodes and elements.
inline constexpr Bilingual kTipNode{R"~("Node " I0)~"_layout, R"~("Nodul " I0)~"_layout};
// Names the arrow and the .vtu together because both show motion 1; if either showed another
// motion, this text would mislead.
inline constexpr Bilingual kTipMovesInMotion{
    R"~("moves in motion 1 of its part (the arrow; motion 1 in the .vtu)")~"_layout,
    R"~("se misca in miscarea 1 a partii sale (sageata; motion 1 in .vtu)")~"_layout};
// For a single record; kTipLines is the form for two and needs two line numbers.
inline constexpr Bilingual kTipLine{R"~("record on line " I0)~"_layout, R"~("inregistrarea de pe linia " I0)~"_layout};
inline constexpr Bilingual kTipLines{R"~("records on lines " I0 " and " I0)~"_layout,
                                   R"~("inregistrarile de pe liniile " I0 " si " I0)~"_layout};
// Kept apart from kTipLines because the lines are those of incidence lists in which the node or
// element appears, not of its own record.
inline constexpr Bilingual kTipIncidenceLines{R"~("in the incidence lists on lines " I0 " and " I0)~"_layout,
                                            R"~("in listele de incidenta de pe liniile " I0 " si " I0)~"_layout};
// Takes the element and then its two end nodes: {7, 3, 4} gives "Element 7: nodes 3 - 4".
inline constexpr Bilingual kTipElement{R"~("Element " I0 ": nodes " I0 " - " I0)~"_layout,
                                     R"~("Elementul " I0 ": nodurile " I0 " - " I0)~"_layout};
// The area and the length come as finished text, so the number of digits is settled before this
// layout is used; only the type is an integer.
inline constexpr Bilingual kTipType{R"~("material type " I0 ", area " A ", length " A)~"_layout,
                                  R"~("tipul de material " I0 ", aria " A ", lungimea " A)~"_layout};
// The error's number, then its description as text, which has to be in the language chosen for the
// line.
inline constexpr Bilingual kTipError{R"~("error " I0 ": " A)~"_layout, R"~("eroare " I0 ": " A)~"_layout};
// Takes no value and does not say which end is missing; the node numbers stand in kTipElement.
inline constexpr Bilingual kTipToNodeNotDrawn{R"~("an end node is not drawn")~"_layout,
                                            R"~("un nod de capat nu este desenat")~"_layout};

}  // namespace korvat
