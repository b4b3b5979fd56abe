#pragma once
// Lines longer than this are shown without highlighting: the scanner, folding and block matching
// leave them alone, so a file of one huge line (generated data, a minified listing) opens in seconds and
// typing in it stays quick.
namespace editor {

constexpr long kLongLineLength = 100000;

} // namespace editor
