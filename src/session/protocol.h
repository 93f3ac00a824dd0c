#pragma once
#include "protocol/ids.h"  // IWYU pragma: export
