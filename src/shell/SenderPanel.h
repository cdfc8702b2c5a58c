#pragma once

#include <QObject>
#include <array>
#include <memory>

#include "shell/PictureS.h"

class QCheckBox;
class QLineEdit;
class QWidget;

namespace quenby {

class AddressDocument;
class CompanionCommands;
struct Environment;
class PictureButton;
class Prompter;
class SenderLibrary;
class Toolbar;

// The sender library on the window: its save and recall buttons right of the sender block,
// CommandS(0) and CommandS(1), and the sender panel PictureS they open.
class SenderPanel : public QObject {
    Q_OBJECT
public:
    // The window's sender block, which the buttons stand beside and the panel opens under.
    struct SenderBlock {
        QCheckBox* CheckS1;
        QLineEdit* Text2_5;
    };

    // Makes the buttons and the panel on window; the panel lies in front of what is made before.
    SenderPanel(QWidget& window, AddressDocument& document, Prompter& prompter, const Environment& environment,
                CompanionCommands& companions, Toolbar& toolbar, SenderBlock block);
    ~SenderPanel() override;

    PictureButton* CommandS(int i) const { return m_commandS.at(size_t(i)); }
    PictureS* pictureS() const { return m_pictureS; }
    // Opens the panel for saving or recalling, or offers the address book's home page when the
    // library is not installed.
    void open(PictureS::Mode mode);

private:
    CompanionCommands& m_companions;
    SenderBlock m_block;
    std::unique_ptr<SenderLibrary> m_senderLibrary;
    std::array<PictureButton*, 2> m_commandS{};
    PictureS* m_pictureS = nullptr;
};

}  // namespace quenby
