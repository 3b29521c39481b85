// A game in progress kept in the settings file, and its replay: the hand is dealt again from
// its number and the user's recorded decisions are entered for him, while the computer makes
// its own decisions again.
#pragma once

#include <string>

#include "core/driver.h"

namespace kestrel {

constexpr const char* kSavedGameQuestion = "Would you like to save the game in progress?";
constexpr const char* kSavedGameOffer =
    "You have a saved game. \nYes I want to play it. \nNo just erase it.";
constexpr const char* kSavedGameDiscarded =
    "The saved game could not be read and has been discarded.";

// A saved game taken apart. Calls are call codes by round (1..7), -1 for no call recorded;
// cards by trick (1..13), 0 for a trick the seat had not played to. `owner` is the deal itself
// (the seat of each card 1..52), kept after the record as "/" and 52 seat digits so that any
// deal comes back, also one that its hand number does not give (picked, read from a file,
// chosen from the library, turned by Same Hand or Best Hands); a record of an earlier version
// has none and is dealt again from its number.
struct SavedGameRecord {
    int hand = 0, dealer = 0, dummy = 0, contract = 0;
    int calls[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    bool inPlay = false;
    int south[14] = {};
    bool hasNorth = false;
    int north[14] = {};
    bool hasDeal = false;
    int owner[53] = {};
};

// Whether a hand is being dealt or played that the user could save.
bool HandInProgress();
// The record of the hand in progress (South's calls, and cards once the play has begun).
std::string SavedGameText();
// What is kept of the hand in progress: its record followed by its deal. During a replay, the
// whole record being replayed (with the deal), since what is not yet entered is not lost.
std::string GameInProgressText();
// The saved game the settings file holds now: the hand in progress, kept as it goes on, or
// else SavedGame.
std::string SavedGameToKeep();
// Reads a record; false when its text cannot be read.
bool ParseSavedGame(const std::string& text, SavedGameRecord& record);
bool SavedGameReadable(const std::string& text);

// The program closes: with `save` and a hand in progress SavedGame keeps it, otherwise it is
// emptied. Honours of the unfinished hand are taken back, so they are not counted twice.
void SaveGameInProgress(bool save);

// Start-up with a saved game the user wants to play: the hand number and dealer are restored
// and the replay armed for the next deal. Returns false, with SavedGame emptied, when there is
// nothing to replay or the record cannot be read (then `unreadable` is set).
bool RestartGame(bool* unreadable = nullptr);

// NewDeal deals a restored game: the record moves from SavedGame into the running replay.
void StartSavedGameReplay();
// The cards of the saved game being replayed, when its record holds them (false for a record
// of an earlier version, which holds only the hand number).
bool SavedGameDeal(int owner[53]);
// A replay is entering the user's recorded decisions.
bool SavedGameReplaying();
// The recorded play is being replayed: the one-level question was answered before.
bool SavedGamePlayRecorded();
// Ends the replay (the hand is over or abandoned).
void EndSavedGameReplay();

// At the user's turn in the auction: the recorded call, entered without asking him (true).
// The first unrecorded call ends the replay and he is asked (false).
// At the user's turn in the play: the recorded card. Before the dummy is down (his opening
// lead) it is played without asking him (true); afterwards it is his proposal and he plays it
// himself (false). The first unrecorded card ends the replay; the engine's card is then his
// proposal (false).
bool ApplySavedGameCard(int player, int& card);
// The user has played `card` in the replay: another card than the recorded one ends it.
void SavedGameCardPlayed(int player, int card);

}  // namespace kestrel
