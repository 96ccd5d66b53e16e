#pragma once

namespace terminus {

// The memo pad. For now only the flag the menu sets while the pad is open.
class MemoManager {
public:
    bool isMemoAction = false;
};

} // namespace terminus
