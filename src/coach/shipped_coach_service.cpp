/*
 * Builds the shipped settings: the service's endpoint, a copy of the built-in root bundle, 15 s to
 * connect and 65 s in all.
 */
#include "coach/coach_service.h"
#include "coach/root_certificates.h"

namespace tessaline::coach {

CoachService shipped_coach_service() {
  using std::chrono::seconds;
  return {"https://coach.tessaline.app/ask", std::string(root_certificates()), seconds(15), seconds(65)};
}

}  // namespace tessaline::coach
