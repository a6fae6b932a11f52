// Apart from handlers.cpp: GLib's TRUE/FALSE macros must not meet formula.h.
#include <glib.h>

#include "app/handlers.h"

namespace pltl {

// GTK's own check, so a text that passes is one every text buffer takes; with a length given,
// it also refuses NUL bytes.
bool isBufferText(std::string_view bytes) {
  return bytes.empty() ||
         g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
}

}  // namespace pltl
