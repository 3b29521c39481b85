// One include down the ladder and one up it.
#include "core/state.h"
#include "game/flow.h"
