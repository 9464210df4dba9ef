#pragma once

#include "engine/cards.h"
#include "engine/coach.h"
#include "engine/game_events.h"
#include "engine/game_state.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace tessaro {

class Announcer;

// The coach, beside the table while Game → Coach is checked. It names the
// player's hand after the deal and after the exchange; in the draw it shows,
// for the cards marked now, the chance of each hand name after the exchange
// and of winning the showdown, and the exchange that wins most often. It
// sees what the player sees (his cards and his marks, from the game's
// events), never her cards, and it changes nothing in the game.
//
// The chances of all 32 markings are worked out once per hand, on a worker
// thread, as soon as the hand is dealt: the table never waits for them, and
// a marking click finds them ready. Everything shown is also said through
// the announcer.
class CoachPanel : public QWidget, public GameListener {
    Q_OBJECT
  public:
    // context: the window whose screen reader hears the coach.
    CoachPanel(QWidget* parent, Announcer& announcer, QWidget* context, std::function<int()> lang);
    ~CoachPanel() override;

    void happened(const GameEvent& event) override;
    // The hand on the table when the coach comes in after it was dealt (the
    // coach switched on, a match taken up).
    void take_up(const TGameState& state);
    // Shows everything in the current language again.
    void rename();

    // The numbers of one hand, for every marking (index = marking).
    struct Counted {
        std::array<coach::Chances, 32> chances{};
        std::array<double, 32> wins{};
        coach::BestExchange best;
    };
    // Whether the chances of the hand on the table are ready (tests).
    bool counted() const { return counted_ != nullptr; }

  signals:
    // The chances of the hand on the table are ready and shown.
    void ready();

  private:
    enum class Stage { none, dealt, draw, exchanged };

    void start_counting();
    void show_lines(bool say);
    // Tells the screen reader the parts of what is shown, each a sentence.
    void say_spoken(const QStringList& spoken, bool say);
    QString percent(double chance) const;
    QString name_of(int index) const;
    QString slot_numbers(unsigned marking) const;

    Announcer& announcer_;
    QWidget* context_;
    std::function<int()> lang_;
    Stage stage_ = Stage::none;
    Hand hand_{};
    unsigned marking_ = 0;
    // Which hand the worker counts: a result for an older one is dropped.
    int generation_ = 0;
    std::shared_ptr<const Counted> counted_;
    // A screen reader waits for the chances that a marking click asked for.
    bool say_when_counted_ = false;

    QLabel* heading_;
    QLabel* hand_line_;
    QLabel* marked_line_;
    std::array<QLabel*, coach::kNameCount> chance_lines_{};
    QLabel* win_line_;
    QLabel* best_line_;
};

}  // namespace tessaro
