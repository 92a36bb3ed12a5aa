#pragma once

#include <string>

#include "core/message_presenter.h"

namespace quelvar {

// Shows the core's messages in the program's own message dialog; a caption other than "确认" gives it its
// single acknowledge button, and the answer is not looked at.
class DialogMessagePresenter : public MessagePresenter {
 public:
  void ShowMessage(const std::string& caption, const std::string& text) override;
};

}  // namespace quelvar
