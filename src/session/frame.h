#pragma once
#include "protocol/frame.h"  // IWYU pragma: export
