#include <cstdlib>

#include "lib/command_bodies.h"

namespace tessaline {

void quit_app(shell::CommandRequest& request) {
  if (request.app->request_exit(0)) return request.responder->answer_json("null");
  // The loop is already gone: nobody is left to answer.
  request.app->pre_exit_cleanup();
  std::_Exit(0);
}

}  // namespace tessaline
