#include "navigation/panel_manager.hpp"

namespace terminus {

// Called already by the start-up and the zoom buttons; each gets its body with the tables of its own
// concern (clear flow, restoration, monitor boards and lights, album, hints). Until then the scene stays
// as the content lays it out.

} // namespace terminus
