#include "model/reader.h"

namespace korvat {

// Placeholder until the structure file reader is built.
StructureReader::StructureReader(std::string path) : name_(std::move(path)) {}
StructureReader::StructureReader(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
std::string StructureReader::readText(std::size_t n) { return std::string(n, ' '); }
ReadStatus StructureReader::read(std::span<const ReadItem>) { return ReadStatus::Failed; }

}  // namespace korvat
