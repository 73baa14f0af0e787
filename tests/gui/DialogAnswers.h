// Dialog answers for GUI tests, on the answerers of the dialog seam: answers queued in order (a
// request with none queued shows the real dialog) and every request kept for the test to look at.
#pragma once

#include "platform/Dialogs.h"

#include <optional>
#include <vector>

namespace veltrona::test::dialog_answers {

void PushMessageAnswer(platform::MessageAnswer answer);
void PushFileAnswer(const platform::FileDialogResult& answer);
// A colour, or nothing for Cancel.
void PushColourAnswer(std::optional<QColor> answer);

const std::vector<platform::MessageRequest>& ShownMessages();
const std::vector<platform::FileDialogRequest>& ShownFileDialogs();
const std::vector<platform::ColourRequest>& ShownColourDialogs();

void Clear(); // forgets queued answers and kept requests

} // namespace veltrona::test::dialog_answers
