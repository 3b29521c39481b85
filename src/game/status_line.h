// The one line of the game's state that the main window keeps in its status bar.
#pragma once

#include <string>

namespace kestrel {

// Dealer, vulnerability, the contract (or the highest bid so far) with its declarer and
// doubling, the tricks of each side during the play, and whose turn it is:
// "Dealer: North   Vulnerable: Both   Contract: 4H X by East   Tricks: NS 3, EW 2   Your card".
// Outside a hand only the vulnerability and an invitation to deal.
std::string StatusLine();

// The contract as the table names it: "4H X by East", "2N XX by South"; no seat when
// declarer is 0.
std::string ContractWithDeclarer(int declarer);

}  // namespace kestrel
