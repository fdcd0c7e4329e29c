#include "coach/coach_service.h"

namespace tessaline::coach {

// Alone in its file on purpose: the end-to-end executable links its own definition
// (coach_service_e2e.cpp), so the linker never takes this one from the library there.
CoachService compiled_coach_service() { return shipped_coach_service(); }

}  // namespace tessaline::coach
