// The game's objects and the order they need each other in.
#include "app/program.h"

#include <utility>

#include "session/records_keeper.h"

namespace app {

Program::Program(session::StartOptions options)
    : window_(session::RecordsFile(options.files)), session_(std::move(options), window_, sound_) {
  window_.Play(session_);
}

}  // namespace app
