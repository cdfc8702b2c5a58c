#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quenby {

class AddressDocument;
class ColourSwatch;

// The address inputs of the main window, bound both ways to the document: a user's change sets
// the document, and a change of the document (a restore, a sender file, the paper's question)
// shows in the input.
struct AddressInputs {
    std::array<QLineEdit*, 6> Text1{};
    std::array<QLineEdit*, 6> Text2{};
    std::array<QComboBox*, 2> ComboKeisyou{};
    std::array<QCheckBox*, 3> CheckS{};
    QComboBox* ComboStm = nullptr;
    ColourSwatch* LabelStmCo = nullptr;
};

class AddressInputsBinder {
public:
    static void bind(const AddressInputs& inputs, AddressDocument& document);
};

}  // namespace quenby
