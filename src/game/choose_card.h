// The card dispatcher: every card after the lead of a trick, and the routing of later leads.
#pragma once

namespace kestrel {

void ChooseCard();
void ChooseLead();

}  // namespace kestrel
