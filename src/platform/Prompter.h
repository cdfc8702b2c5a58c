#pragma once

#include <QString>

namespace quenby {

// Message boxes. The real one wraps QMessageBox; tests script the answers.
class Prompter {
public:
    enum class Icon { Information, Warning, Critical, Question };
    enum class Buttons { Ok, YesNo, OkCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Prompter() = default;
    virtual Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) = 0;
};

}  // namespace quenby
