#pragma once

#include "prompts.h"

namespace rw {

// Prompts for a run without a screen (--startup-check, indexmend's command line): prints every message
// with its kind and exact text to standard error and answers the default.
class StderrPrompts : public Prompts {
public:
    Answer ask(const Message &message) override;
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &initial) override;
};

} // namespace rw
