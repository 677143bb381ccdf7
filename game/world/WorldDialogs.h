#pragma once
// The dialogs the world map and the level start dialog open, each null (with a
// log line) without its layout. Offers go through openOffer, which tests can
// replace to grant or decline at once.
#include <functional>

#include "engine/scene/Node.h"
#include "game/data/OfferType.h"

namespace world_dialogs {
using Continuation = std::function<void()>;
// Builds an offer dialog: `granted` runs once the offer was bought, `closed` when it was declined.
using OfferOpener = std::function<engine::Node*(OfferType, Continuation granted, Continuation closed)>;

// The offer dialog of `kind`, not yet added (the caller adds it); null without its layout.
engine::Node* openOffer(OfferType kind, Continuation granted = {}, Continuation closed = {});
// Replaces the opener (tests); an empty function restores the offer dialog.
void setOfferOpener(OfferOpener opener);

// The level start dialog of `level`, which lives above the world map (level/); set by
// game_hooks::install (game/app). Null (with a log line) when none is set.
using LevelStartOpener = std::function<engine::Node*(int level)>;
engine::Node* createLevelStart(int level);
void setLevelStartOpener(LevelStartOpener opener);

engine::Node* createTasks();
engine::Node* createSignIn();
engine::Node* createShop();
engine::Node* createBag();
}  // namespace world_dialogs
