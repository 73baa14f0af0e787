/*
 * Keeps one process-wide store of queued dialog answers and recorded dialog requests, and installs
 * the three answerers on the platform dialog seam the first time any function here reaches the
 * store. Each answerer first records the request it gets, then takes the oldest queued answer of
 * its kind, or returns no answer when that queue is empty. The Push functions add to the queues,
 * the Shown functions hand out the records, and Clear empties both.
 */
#include "DialogAnswers.h"

#include <deque>

namespace veltrona::test::dialog_answers {

namespace {

// The queues are first in, first out, one per dialog kind. The request vectors only grow until
// Clear.
struct Answers {
    std::deque<platform::MessageAnswer> messageAnswers;
    std::deque<platform::FileDialogResult> fileAnswers;
    std::deque<std::optional<QColor>> colourAnswers;
    std::vector<platform::MessageRequest> messages;
    std::vector<platform::FileDialogRequest> fileDialogs;
    std::vector<platform::ColourRequest> colourDialogs;
};

// The next queued answer, or none.
template <typename T> std::optional<T> Next(std::deque<T>& queue) {
    if (queue.empty())
        return std::nullopt;
    // Copied out before pop_front, because pop_front destroys the front element.
    T answer = queue.front();
    queue.pop_front();
    return answer;
}

// The answers, with the seam's answerers set on first use.
Answers& TheAnswers() {
    static Answers answers;
    // A static local is initialised once, so the answerers are set only once. The lambdas can
    // capture nothing because they name the static `answers` directly.
    static const bool set = [] {
        platform::SetMessageAnswerer([](const platform::MessageRequest& request) {
            answers.messages.push_back(request);
            return Next(answers.messageAnswers);
        });
        platform::SetFileAnswerer([](const platform::FileDialogRequest& request) {
            answers.fileDialogs.push_back(request);
            return Next(answers.fileAnswers);
        });
        platform::SetColourAnswerer(
            [](const platform::ColourRequest& request) -> std::optional<platform::ColourAnswer> {
                answers.colourDialogs.push_back(request);
                // The colour queue holds optional colours, so Next returns an optional of an
                // optional. This test only checks that something was queued. A queued Cancel
                // (nullopt) still becomes a ColourAnswer with an empty colour; only an empty queue
                // yields nullopt.
                if (const auto colour = Next(answers.colourAnswers))
                    return platform::ColourAnswer{*colour};
                return std::nullopt;
            });
        return true;
    }();
    (void)set;
    return answers;
}

} // namespace

void PushMessageAnswer(platform::MessageAnswer answer) {
    TheAnswers().messageAnswers.push_back(answer);
}
void PushFileAnswer(const platform::FileDialogResult& answer) {
    TheAnswers().fileAnswers.push_back(answer);
}
void PushColourAnswer(std::optional<QColor> answer) {
    TheAnswers().colourAnswers.push_back(answer);
}
const std::vector<platform::MessageRequest>& ShownMessages() {
    return TheAnswers().messages;
}
const std::vector<platform::FileDialogRequest>& ShownFileDialogs() {
    return TheAnswers().fileDialogs;
}
const std::vector<platform::ColourRequest>& ShownColourDialogs() {
    return TheAnswers().colourDialogs;
}
void Clear() {
    // Assigns a fresh value to the same static object, so the installed answerers still point at
    // it. `set` stays true, so the answerers are not installed again.
    TheAnswers() = Answers{};
}

} // namespace veltrona::test::dialog_answers
