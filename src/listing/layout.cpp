/*
 * Gives the listing's output calls fixed results: the writers leave the destination untouched, the
 * number formatters return empty text, intWidth is 1 for any number, and trimRight keeps trailing
 * blanks. Both cell makers return text kCellWidth characters wide.
 */
#include "listing/layout.h"

namespace korvat {

void Destination::finish() {}
void writeValues(Destination&, const Layout&, std::span<const Value>, std::span<const std::int32_t>) {}
void writeFreeValues(Destination&, std::span<const Value>) {}
int intWidth(std::int32_t) { return 1; }
std::string formatInt(std::int32_t, int, int) { return {}; }
std::string formatFixed(double, int, int) { return {}; }
std::string formatExp(double, int, int, bool) { return {}; }
std::string formatGeneral(double, int, int, bool) { return {}; }
std::string valueCell(double, CellForm) { return std::string(kCellWidth, ' '); }
std::string unavailableCell() { return "****" + std::string(kCellWidth - 4, ' '); }
void compactNumberText(std::string&) {}
std::string_view trimRight(std::string_view s) { return s; }

}  // namespace korvat
