#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>

#include "app/formwindows.h"
#include "app/frmmain.h"
#include "app/helpform.h"
#include "app/helpwindow.h"
#include "app/listwindows.h"
#include "app/mdichild.h"
#include "app/program.h"
#include "app/windowplacement.h"
#include "base/form.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "compiler/tablelistwindow.h"
#include "diagram/rendering.h"
#include "occupancy/handgleisbelform.h"
#include "station/monitorwindow.h"
#include "station/seriellwindow.h"
#include "station/wartenwindow.h"

namespace korvat {

void FrmMain::wireSubsystems() {
    using namespace items;
    Program& p = m_program;

    // What the program runs itself is chosen the same way here, in the command-line tool and in
    // the tests.
    for (const QString& item : p.menuItems()) setCommand(item, [&p, item] { p.runMenuItem(item); });
    setOperatingTick([&p] { p.tick(); });

    // The list windows of menu Ansicht come from one table, shared with the run without windows.
    for (const ListWindow& list : listWindows()) {
        setCommand(list.item, [this, &p, &list] {
            openLoadedWindow(list.item, list.place, [&p, &list] {
                return new TableListWindow(list, p.state, p.db, p.prompts);
            });
        });
    }
    // The pages of menu Hilfe, one at a time; the toolbar's help button opens the guide.
    for (const HelpPage& page : helpPages()) {
        setCommand(page.item, [this, &page] {
            closeChildWindow(HelpForm::kWindowName);
            auto* form = new HelpForm(page);
            auto* window = new HelpWindow(*form);
            form->setParent(window);
            form->setOpen(true);
            QMdiSubWindow* frame = addChildWindow(window, HelpForm::kPlace);
            frame->setAttribute(Qt::WA_DeleteOnClose, true);
            m_itemWindows.insert(HelpForm::kWindowName, frame);
            frame->show();
            m_mdiArea->setActiveSubWindow(frame);
        });
    }
    wireStation();
}

void FrmMain::showSerialSettings(int heightTwips) {
    using namespace items;
    Program& p = m_program;
    closeChildWindow(mnuExtrasOptionenSeriell);
    auto* window = new SeriellWindow(p.state, p.db, p.prompts, p.settings);
    if (!window->load()) {
        delete window;
        return;
    }
    TwipRect place = placements::seriell;
    place.height = heightTwips;
    QMdiSubWindow* frame = addChildWindow(window, place);
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    m_itemWindows.insert(mnuExtrasOptionenSeriell, frame);
    frame->show();
}

void FrmMain::showTrainDefinition() {
    ZugdefinitionForm& form = m_program.zugdefinition;
    if (!form.isOpen())
        form.load();
    form.setOpen(true);
    showFormWindow(form, placements::Zugdefinition);
}

// The lists of the new layout's trains are read once, without a window: the note that no train
// is defined yet waits until the user opens the window.
void FrmMain::prepareTrainDefinition() {
    m_program.zugdefinition.load(true);
}

// Emptying the panel discards the driving state of its trains and closes the throttle.
void FrmMain::emptyTrainKeyPanel() {
    m_program.closeTrainKeyPanel();
}

void FrmMain::closeTrainKeyPanelAndThrottle() {
    m_program.closeTrainKeyPanel();
}

QMdiSubWindow* FrmMain::formWindow(const QString& windowName) const {
    QMdiSubWindow* frame = m_formWindows.value(windowName);
    return frame && frame->isVisible() ? frame : nullptr;
}

void FrmMain::showFormWindow(Form& form, const TwipRect& place) {
    if (QMdiSubWindow* shown = formWindow(form.windowName())) {
        shown->raise();
        m_mdiArea->setActiveSubWindow(shown);
        return;
    }
    QWidget* content = createFormWindow(form);
    QMdiSubWindow* frame = addChildWindow(content, place);
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    if (content->property("borderless").toBool()) {
        frame->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
        placeChildWindow(frame, place);
        m_formWindows.insert(form.windowName(), frame);
        // A strip that only shows something never takes the user's window from the front.
        QMdiSubWindow* active = m_mdiArea->activeSubWindow();
        frame->show();
        if (active)
            m_mdiArea->setActiveSubWindow(active);
        return;
    }
    makeFixedDialog(frame);
    // A window as narrow as the palette beside the diagram would cut its caption between the
    // system menu's icon and the close box; it keeps its caption whole and closes by its buttons.
    const int controls = 2 * frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    if (frame->fontMetrics().horizontalAdvance(frame->windowTitle()) > frame->width() - controls)
        frame->setWindowFlag(Qt::WindowSystemMenuHint, false);
    m_formWindows.insert(form.windowName(), frame);
    frame->show();
    m_mdiArea->setActiveSubWindow(frame);
}

void FrmMain::closeFormWindow(const QString& windowName) {
    if (QPointer<QMdiSubWindow> frame = m_formWindows.take(windowName))
        frame->close();
    else
        closeChildWindow(windowName);
}

void FrmMain::closeThrottle() {
    m_program.closeThrottle();
}

void FrmMain::closeTrainKeyPanel() {
    m_program.closeTrainKeyPanel();
}

// The current child window stays current while a dialog or another program has the focus, as
// the active form of the main window did.
bool FrmMain::hasActiveChildWindow() const {
    const QMdiSubWindow* current = m_mdiArea->currentSubWindow();
    return current && current->isVisible();
}

void FrmMain::beginProgress(const QString& title, int steps) {
    endProgress();
    m_progress = new QProgressDialog(this);
    m_progress->setObjectName(QStringLiteral("Fortschritt"));
    m_progress->setWindowTitle(title);
    m_progress->setLabelText(title);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), m_progress);
    cancel->setObjectName(QStringLiteral("Abbrechen"));
    m_progress->setCancelButton(cancel);
    m_progress->setRange(0, qMax(1, steps));
    // The run owns the screen until it ends or is cancelled; nothing else may be started.
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    m_progress->setValue(0);
    m_progress->show();
    QCoreApplication::processEvents();
}

bool FrmMain::advanceProgress(int done, const QString& text) {
    if (!m_progress)
        return true;
    m_progress->setLabelText(text);
    m_progress->setValue(qMin(done, m_progress->maximum()));
    // The run blocks this thread between its steps; here the dialog and its cancel get their turn.
    QCoreApplication::processEvents();
    return !m_progress->wasCanceled();
}

void FrmMain::endProgress() {
    if (QProgressDialog* dialog = m_progress) {
        m_progress = nullptr;
        dialog->close();
        dialog->deleteLater();
    }
}

void FrmMain::closeCurrentOccupancyEditor() {
    closeFormWindow(HandGleisbelForm::kWindowName);
}

// The exclusions of a large layout take a while, at a save as from the menu. They run on this
// thread with no event loop in between, so the bar paints itself at once.
void FrmMain::showProgress(int percent) {
    if (percent >= 100) {
        m_leiste->setValue(100);
        m_leiste->hide();
        return;
    }
    const QRect area = m_mdiArea->rect();
    const int height = m_leiste->sizeHint().height();
    m_leiste->setGeometry(area.left() + 8, area.bottom() - 8 - height, area.width() - 16, height);
    if (m_leiste->isHidden()) {
        m_leiste->show();
        m_leiste->raise();
    }
    m_leiste->setValue(qMax(0, percent));
    m_leiste->repaint();
}

void FrmMain::bringStartDialogToFront() {
    if (m_startFrame && m_startFrame->isVisible())
        m_startFrame->raise();
}

void FrmMain::closeStartDialog() {
    m_startFrame->close();
}

void FrmMain::wireStation() {
    using namespace items;
    Program& p = m_program;
    CommandStationSession& station = p.station;

    setCommand(mnuExtrasOptionenSeriell,
               [this] { showSerialSettings(placements::seriell.height); });
    setCommand(mnuExtrasOptionenWarten, [this, &p] {
        closeChildWindow(mnuExtrasOptionenWarten);
        auto* window = new WartenWindow(p.state, p.db, p.prompts);
        if (!window->load()) {
            delete window;
            return;
        }
        QMdiSubWindow* frame = addChildWindow(
            window,
            {WartenWindow::kLeft, WartenWindow::kTop, WartenWindow::kWidth, WartenWindow::kHeight});
        frame->setAttribute(Qt::WA_DeleteOnClose, true);
        m_itemWindows.insert(mnuExtrasOptionenWarten, frame);
        frame->show();
    });

    setCommand(mnuExtrasZentraleMonitor, [this, &station] {
        closeChildWindow(mnuExtrasZentraleMonitor);
        QMdiSubWindow* frame = addChildWindow(
            new MonitorWindow(
                station.monitor,
                [&station](int contact) { station.simulator.contacts().trigger(contact); }),
            placements::zentraleMonitorIn(pixelsToTwips(m_mdiArea->viewport()->rect())));
        frame->setAttribute(Qt::WA_DeleteOnClose, true);
        m_itemWindows.insert(mnuExtrasZentraleMonitor, frame);
        frame->show();
    });
}

CommandStationSession& FrmMain::station() const {
    return m_program.station;
}

void FrmMain::openLoadedWindow(const QString& item, const TwipRect& place,
                               const std::function<QWidget*()>& make) {
    if (const GuardedCommand* guarded = guardedCommand(item)) {
        if (!checkLayoutGuard(m_program.state, m_program.prompts, guarded->name, guarded->guard)) {
            closeChildWindow(item);
            return;
        }
    }
    closeChildWindow(item);
    QWidget* widget = make();
    // A window whose load refused (it told the user why) is never shown.
    if (auto* listWindow = qobject_cast<TableListWindow*>(widget);
        listWindow && !listWindow->isLoaded()) {
        delete widget;
        return;
    }
    QMdiSubWindow* frame = addChildWindow(widget, place);
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    makeFixedDialog(frame);
    m_itemWindows.insert(item, frame);
    frame->show();
    m_mdiArea->setActiveSubWindow(frame);
}

void FrmMain::closeChildWindow(const QString& item) {
    if (QPointer<QMdiSubWindow> frame = m_itemWindows.take(item)) {
        frame->setAttribute(Qt::WA_DeleteOnClose, true);
        frame->close();
    }
}

}  // namespace korvat
