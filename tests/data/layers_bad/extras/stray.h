// A folder the ladder does not know.
#include "core/cards.h"
