#pragma once

#include <QString>

namespace quenby {

// Message boxes. The real one wraps QMessageBox; tests script the answers.
class Prompter {
public:
    enum class Icon { Information, Warning, Critical, Question, None };
    enum class Buttons { Ok, YesNo, OkCancel };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class DefaultButton { First, Second };

    virtual ~Prompter() = default;
    virtual Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) = 0;
    // The same with the button that Enter chooses named (No of Yes/No is the second). A prompter
    // that marks no default asks as usual.
    virtual Answer askWithDefault(const QString& title, const QString& text, Icon icon, Buttons buttons,
                                  DefaultButton defaultButton)
    {
        (void)defaultButton;
        return ask(title, text, icon, buttons);
    }
};

}  // namespace quenby
