#pragma once
// One line on stdout, flushed at once: tests read it through a pipe.
#include <QString>
#include <cstdint>

namespace lobby {

void Say(const QString& line);

// "0x467" for message numbers, as the lines on stdout show them.
QString Hex(uint32_t n);

// "0x16" (hexadecimal) or "22" (decimal); false when it is neither.
bool ParseNumber(const QString& text, uint32_t* out);

}  // namespace lobby
