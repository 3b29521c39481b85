// Includes only from its own folder.
#include "core/cards.h"
