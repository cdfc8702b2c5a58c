#include "shell/PictureSBinder.h"

#include <QLineEdit>

#include "senders/SenderLibrary.h"
#include "shell/PictureS.h"

namespace quenby {

namespace {

void saveOrRecall(PictureS& panel, SenderLibrary& library)
{
    const QString name = panel.TextS()->text();
    if (name.isEmpty())
        return;
    if (panel.mode() == PictureS::Mode::Save) {
        // The name box shows the name the sender is saved under.
        const QString entry = SenderLibrary::cleanName(name);
        panel.TextS()->setText(entry);
        library.save(panel.folder(), entry);
    } else {
        library.recall(panel.folder(), name);
    }
    // Whatever came of it, the panel closes.
    panel.hide();
    panel.refresh();
}

}  // namespace

void PictureSBinder::bind(PictureS& panel, SenderLibrary& library)
{
    QObject::connect(&panel, &PictureS::commandSC, &panel, [&panel, &library](int index) {
        if (index == 0) {
            saveOrRecall(panel, library);
        } else if (library.remove(panel.folder(), panel.TextS()->text(), panel.entryChosen())) {
            panel.refresh();
        }
    });
}

}  // namespace quenby
