// The legal card: whether a seat may play a card now, and a legal card where no rule chose one.
#pragma once

namespace kestrel {

// A legal card for the seat: follows suit when able. Used where no rule has chosen a card.
int StandInCard(int seat);

// Whether the seat may play the card now: it holds it and follows suit when able.
bool IsLegalPlay(int seat, int card);

}  // namespace kestrel
