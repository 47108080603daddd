// What the baseutil tests see of the message boxes the library shows: the
// caption and the text of every box that opens while a watch lives, read
// from the box itself as the window layer shows it, each box then ended by
// its default button as a box nobody answers is.
#pragma once

#include <string>
#include <vector>

namespace baseutiltest {

class MessageBoxWatch {
public:
    MessageBoxWatch();
    ~MessageBoxWatch();
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    // GBK, in the order the boxes opened.
    const std::vector<std::string>& texts() const { return texts_; }
    const std::vector<std::string>& captions() const { return captions_; }

private:
    friend class MessageBoxSource;
    std::vector<std::string> texts_;
    std::vector<std::string> captions_;
};

}  // namespace baseutiltest
