// quenby-screenshots: the pictures of the window that the help page and the README show, made
// from the real window with an example address, so they show the program as it is.
//
//   quenby-screenshots HELP_FOLDER README_SCREENSHOT
//
// writes HELP_FOLDER/quen-window.png (the window in vertical writing on the official postcard),
// HELP_FOLDER/quen-toolbar.png (the toolbar with the highlight on a button),
// HELP_FOLDER/quen-stamp.png (a stamp-text image placed on an envelope's preview),
// HELP_FOLDER/quen-batch.png (the window with a group handed over by the address book) and
// README_SCREENSHOT (the window again). The window runs offscreen in a temporary data folder; a
// question or a message during the run fails it. Exit codes: 0 written, 1 failed, 2 usage.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "base/PaperCatalogue.h"
#include "document/KeyboardHandler.h"
#include "platform/printing/CupsPrinterService.h"
#include "platform/text/FontconfigFaceList.h"
#include "platform/text/PangoTextEngine.h"
#include "platform/core/Prompter.h"
#include "platform/widgets/QtDesktopLauncher.h"
#include "shell/CommandTable.h"
#include "shell/Form1.h"
#include "shell/PictureButton.h"
#include "shell/ScreenMm.h"
#include "suite/AddressRecord.h"
#include "suite/HandOverFile.h"
#include "suite/SuiteNames.h"

namespace {

using namespace quenby;

void fail(const QString& text)
{
    std::fprintf(stderr, "quenby-screenshots: %s\n", text.toUtf8().constData());
}

// Nothing in an example run may ask or report anything: a message means the pictures would
// show a broken start-up.
class RefusingPrompter : public Prompter {
public:
    Answer ask(const QString& title, const QString& text, Icon, Buttons) override
    {
        fail(QStringLiteral("unexpected message: %1: %2").arg(title, text));
        asked = true;
        return Answer::Cancel;
    }
    bool asked = false;
};

bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

bool save(const QPixmap& picture, const QString& file)
{
    if (picture.isNull() || !picture.save(file, "PNG")) {
        fail(QStringLiteral("cannot write %1").arg(file));
        return false;
    }
    return true;
}

void fill(Form1& form)
{
    const QStringList addressee{QStringLiteral("1050011"), QStringLiteral("東京都港区芝公園４－２－８"),
                                QStringLiteral("芝公園ハイツ１０１号"), QString(), QStringLiteral("山田　太郎"),
                                QStringLiteral("山田　花子")};
    const QStringList sender{QStringLiteral("5300001"), QStringLiteral("大阪府大阪市北区梅田１－２－３"),
                             QString(), QStringLiteral("鈴木　一郎"), QString(), QString()};
    for (int i = 0; i < 6; ++i) {
        form.Text1(i)->setText(addressee[i]);
        form.Text2(i)->setText(sender[i]);
    }
}

// The stamp-text tool's picture: "請求書在中" in red in a frame, 36 by 10 mm at 300 dpi.
QImage stampPicture()
{
    const double dotsPerMm = 300 / 25.4;
    QImage picture(int(36 * dotsPerMm), int(10 * dotsPerMm), QImage::Format_RGB32);
    picture.setDotsPerMeterX(int(dotsPerMm * 1000));
    picture.setDotsPerMeterY(int(dotsPerMm * 1000));
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(200, 30, 30);
    p.setPen(QPen(red, 8));
    p.drawRect(QRectF(picture.rect()).adjusted(6, 6, -6, -6));
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(int(6.5 * dotsPerMm));
    font.setBold(true);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("請求書在中"));
    return picture;
}

int longEnvelope3()
{
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        const PaperEntry& paper = PaperCatalogue::entry(i);
        if (paper.name.startsWith(QStringLiteral("長形３号")) && !paper.landscape())
            return i;
    }
    qFatal("the catalogue has no long envelope no. 3");
}

Environment exampleEnvironment(const QTemporaryDir& folder)
{
    Environment environment;
    environment.programFolder = folder.filePath(QStringLiteral("Quenby"));
    environment.programName = QStringLiteral("quenby");
    environment.appDataFolder = folder.filePath(QStringLiteral("data"));
    environment.driveRoot = folder.path() + QLatin1Char('/');
    return environment;
}

// The address book's hand-over of a group of three in folder order, as it leaves it before
// starting the program with "zapp5".
bool handOverGroup(const Environment& environment)
{
    const QString data = environment.appDataFolder + QStringLiteral("/Quenby");
    const QString group = environment.driveRoot + QStringLiteral("Pimb_Data/Gro1");
    if (!QDir().mkpath(data) || !QDir().mkpath(group))
        return false;
    QFile marker(data + QLatin1Char('/') + SuiteNames::versionMarker());
    if (!marker.open(QIODevice::WriteOnly))
        return false;
    const QStringList names{QStringLiteral("伊藤　健一"), QStringLiteral("佐藤　恵子"), QStringLiteral("田中　誠")};
    const QStringList streets{QStringLiteral("東京都港区芝公園４－２－８"), QStringLiteral("京都府京都市下京区烏丸通七条下ル"),
                              QStringLiteral("福岡県福岡市博多区博多駅前２－１")};
    const QStringList codes{QStringLiteral("1050011"), QStringLiteral("6008216"), QStringLiteral("8120011")};
    AddressRecord first;
    for (int i = 0; i < names.size(); ++i) {
        AddressRecord record;
        record.values[0] = codes[i];
        record.values[1] = streets[i];
        record.values[4] = names[i];
        if (record.writeFile(group + QStringLiteral("/■%1").arg(i + 1, 3, 10, QLatin1Char('0'))))
            return false;
        if (i == 0)
            first = record;
    }
    return !HandOverFile::write(data + QLatin1Char('/') + HandOverFile::kFileName,
                                {HandOverFile::BatchSource::GroupInFolderOrder, QStringLiteral("1"), first});
}

// The window as the address book starts it with a group: the batch panel over the toolbar and
// the addressee, on the group's second entry.
QPixmap batchWindow(Prompter& prompter, const FaceList& faces, const TextEngine& engine, PrinterService& printer,
                    DesktopLauncher& launcher)
{
    QTemporaryDir folder;
    Environment environment = exampleEnvironment(folder);
    environment.commandLine = SuiteNames::kHandOffArgument;
    if (!folder.isValid() || !handOverGroup(environment)) {
        fail(QStringLiteral("cannot write the address book's hand-over"));
        return QPixmap();
    }
    Form1 form(environment, prompter, faces, engine, printer, launcher);
    form.show();
    QApplication::setActiveWindow(&form);
    if (!waitUntil([&form] { return form.document().DrawingEnabled(); })) {
        fail(QStringLiteral("the window with a group was never activated"));
        return QPixmap();
    }
    form.Combo1()->setCurrentIndex(0);
    const QStringList sender{QStringLiteral("5300001"), QStringLiteral("大阪府大阪市北区梅田１－２－３"),
                             QString(), QStringLiteral("鈴木　一郎"), QString(), QString()};
    for (int i = 0; i < 6; ++i)
        form.Text2(i)->setText(sender[i]);
    form.CommandOption(32)->command(Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::processEvents();
    return form.grab();
}

int run(const QString& helpFolder, const QString& readmeScreenshot)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        fail(QStringLiteral("no temporary folder"));
        return 1;
    }
    const Environment environment = exampleEnvironment(folder);
    RefusingPrompter prompter;
    FontconfigFaceList faces;
    PangoTextEngine engine;
    CupsPrinterService printer;
    QtDesktopLauncher launcher;

    Form1 form(environment, prompter, faces, engine, printer, launcher);
    form.show();
    QApplication::setActiveWindow(&form);
    if (!waitUntil([&form] { return form.document().DrawingEnabled(); })) {
        fail(QStringLiteral("the window was never activated"));
        return 1;
    }

    // Vertical writing first: a switch of the direction exchanges the sender.
    form.Combo1()->setCurrentIndex(0);
    form.ComboP()->setCurrentIndex(0);
    fill(form);
    // The caret in an empty line, as after typing the address.
    form.Text1(3)->setFocus();
    QCoreApplication::processEvents();
    const QPixmap window = form.grab();

    // The highlight on the home page's button, and the toolbar around it with its strip.
    const ScreenMm mm(form);
    QRect toolbar;
    for (const int index : CommandTable::toolbar())
        toolbar = toolbar.united(form.CommandOption(index)->geometry());
    QTest::mouseMove(form.CommandOption(2), form.CommandOption(2)->rect().center());
    QCoreApplication::processEvents();
    const QPixmap toolbarPicture = form.grab(QRect(0, 0, toolbar.right() + mm.x(3), toolbar.bottom() + mm.y(2)));
    QTest::mouseMove(form.Picture2(), QPoint(1, 1));

    // A stamp on the long envelope no. 3 in horizontal writing, delivered by the stamp-text tool
    // and moved to the bottom left as a drop moves it.
    form.Combo1()->setCurrentIndex(1);
    form.ComboP()->setCurrentIndex(longEnvelope3());
    fill(form);
    const QString stampFile = form.document().DataFolder() + QStringLiteral("/mquen.sys");
    if (!stampPicture().save(stampFile, "PNG")) {
        fail(QStringLiteral("cannot write %1").arg(stampFile));
        return 1;
    }
    form.keyboardHandler().dispatch(QStringLiteral("123_1"));
    QCoreApplication::processEvents();
    if (!form.document().stamp().shown || !form.Image1()->isVisible()) {
        fail(QStringLiteral("the stamp-text image was not placed"));
        return 1;
    }
    const double scale = form.document().PreviewScale();
    form.document().moveStamp(QPointF(12 * scale, (form.document().PaperHeightMm() - 30) * scale));
    QCoreApplication::processEvents();
    const int margin = mm.x(4);
    const QRect preview = form.Picture2()->geometry().united(form.Label4()->geometry()).adjusted(-margin, -margin, margin, margin);
    const QPixmap stamp = form.grab(preview);
    const QPixmap batch = batchWindow(prompter, faces, engine, printer, launcher);

    if (prompter.asked)
        return 1;
    if (!QDir().mkpath(helpFolder) || !QDir().mkpath(QFileInfo(readmeScreenshot).path())) {
        fail(QStringLiteral("cannot make the folders of %1 and %2").arg(helpFolder, readmeScreenshot));
        return 1;
    }
    const QDir help(helpFolder);
    const bool written = save(window, help.filePath(QStringLiteral("quen-window.png")))
                         && save(toolbarPicture, help.filePath(QStringLiteral("quen-toolbar.png")))
                         && save(stamp, help.filePath(QStringLiteral("quen-stamp.png")))
                         && save(batch, help.filePath(QStringLiteral("quen-batch.png")))
                         && save(window, readmeScreenshot);
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // The same pictures on every machine: no display, and the window's own closing never runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: quenby-screenshots HELP_FOLDER README_SCREENSHOT\n", stderr);
        return 2;
    }
    return run(arguments[1], arguments[2]);
}
