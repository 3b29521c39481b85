// A sibling on its own rung, and its own folder.
#include "declarer/plan.h"
#include "defence/leads.h"
