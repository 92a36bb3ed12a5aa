#pragma once

#include <string>

namespace quelvar {

// Where the core's messages reach the user: the window program shows its own modal message
// dialog, tests record the calls. Caption and text are GB2312 bytes.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Returns once the user has dismissed the message.
  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
};

}  // namespace quelvar
