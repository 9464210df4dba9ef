#include "play_step.h"

#include <algorithm>
#include <cstddef>

namespace tessaro::sim {

Step step_after_restore(const KeptMatch& match) {
    const auto enabled = [&](Control control) {
        return match.table.enabled[static_cast<std::size_t>(control)];
    };
    const TGameState& s = match.state;
    if (enabled(Control::ToolButton3)) {
        const bool marked =
            std::any_of(s.marks_my.begin(), s.marks_my.end(), [](bool m) { return m; });
        return s.change_open && !marked ? Step::mark : Step::discard;
    }
    if (enabled(Control::ToolButton5) && s.hod_count < 4) {
        return Step::move;
    }
    // Between hands Deal is on; it stays off once a match is over, and a
    // table where nothing can be pressed needs a new match.
    return enabled(Control::ToolButton1) ? Step::deal : Step::start_match;
}

}  // namespace tessaro::sim
