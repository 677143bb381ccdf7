#pragma once
// One piece of the board as it is drawn: a plain or special piece, a gift, a collectable,
// or the empty piece that fills an existing cell with nothing in it. Its fields show the
// rules' piece (board::Piece) of its cell; it draws itself, plays its queued moves and its
// removal (particles, flashes, sounds), which it reports to its board's listener (score,
// skill points, target counting).
#include <deque>
#include <functional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/rules/Piece.h"

class BoardEvents;

class EliminateElement : public engine::Node {
public:
    using GiftType = board::GiftType;
    using enum board::GiftType;
    // Special kinds.
    using Effect = board::Effect;
    using enum board::Effect;
    static constexpr int kColourBombId = board::kColourBombId;
    static constexpr int kCollectableId = board::kCollectableId;

    static EliminateElement* createElement(int id, int type, int row, int col, int effect,
                                           bool canBeCollected, GiftType giftType);
    ~EliminateElement() override;

    // Shows the picture of the current id and effect, the arrows and the selection frame.
    void refreshSp();
    void changeType(int id, int type);
    // A 0.2 s straight move to the cell (a swap); returns 0.2.
    float touchMoveTo(int row, int col);
    // A new node at the piece's position showing its current picture.
    engine::Node* getViewCopy() const;
    // Queues a fall move to the cell.
    void moveTo(int row, int col);
    // Pads the queue with wait slots up to n entries.
    void delayMove(int n);
    void doMove();
    // Removes the piece (it stays on as its cell's empty piece); returns 0.3, or 0 for an empty piece.
    float remove();
    // The curved flight of a piece to the target bottle: a cubic Bezier eased in and out.
    static engine::FiniteTimeAction* createBesi(float duration, engine::Vec2 start, engine::Vec2 end,
                                                float height, float angle);
    // Reads the files this piece may show or start later (its special picture, its removal
    // effect), so a move does not read them in the middle of a frame.
    void preload() const;
    // The same for what any piece may show: the line arrows and flash, the area blast, the
    // colour bomb.
    static void preloadShared();
    bool hasSprite() const { return sprite != nullptr; }

    // The rules' piece it shows (board::Piece).
    int uid = 0;
    int id = 0;
    int type = 0;
    int effect = 0;
    int pendingEffect = 0;
    bool marked = false;
    engine::Sprite* sprite = nullptr;
    bool canBeCollected = false;
    GiftType giftType = NONE;
    std::function<void()> removeCallback;
    int lastMoveStep = 0;
    bool selected = false;
    engine::Node* arrowNode = nullptr;
    std::vector<EliminateElement*> bombTargets;
    std::deque<engine::Vec2> waypoints;
    bool moving = false;
    engine::Sprite* selectSprite = nullptr;

private:
    EliminateElement() = default;
    void addArrows();
    void playLandingBounce();
    void playRemovalEffects(BoardEvents& events);
};
