#pragma once
// What a match configuration file can hold, and what the program folder
// keeps of them.
#include <QtGlobal>

#include "platform/xml_file.h"

namespace qv {

// One file as downloaded. Its matches cost the reader some 25 times the
// file's size at most (each match's texts and prize table).
constexpr qint64 kMaxConfigBytes = 768 * 1024;

// The format nests three deep (root, section, entry) and holds three
// sections of at most 32767 entries; a few levels more are allowed for
// elements the reader ignores.
constexpr XmlLimits kConfigXmlLimits{/*maxDepth=*/8, /*maxElements=*/1 + 3 * (1 + 32767),
                                     /*maxBytes=*/kMaxConfigBytes};

// All match configuration files of the program folder together: a download
// that would take them past this is refused.
constexpr qint64 kMatchFilesCap = 4 * 1024 * 1024;

}  // namespace qv
