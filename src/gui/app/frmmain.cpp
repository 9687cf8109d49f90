#include "app/frmmain.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/anfangwindow.h"
#include "app/mdichild.h"
#include "app/program.h"
#include "app/programinfo.h"
#include "app/toolbaricons.h"
#include "app/toolbarkeys.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "diagram/editorwiring.h"
#include "diagram/gleisbildwindow.h"
#include "diagram/vorlagenwindow.h"

namespace korvat {

FrmMain::FrmMain(Program& program, QWidget* parent) : QMainWindow(parent), m_program(program) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(m_program.state.caption());

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);

    m_leiste = new QProgressBar(m_mdiArea);
    m_leiste->setObjectName(QStringLiteral("Leiste"));
    m_leiste->setRange(0, 100);
    m_leiste->hide();

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatusBar"));
    auto* panel = new QLabel(QStringLiteral("Status"), status);
    panel->setObjectName(QStringLiteral("sbStatusBarPanel1"));
    status->addWidget(panel);
    setStatusBar(status);
    status->hide();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1300);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        // A long run lets the timer fire while it waits for the user's cancel; the tick would
        // switch and release routes in the middle of it.
        if (m_operatingTick && !m_progress)
            m_operatingTick();
    });

    buildMenus();
    buildToolbar();
    buildDiagramWindows();
    buildStartDialog();
    m_program.attachView(this);
    wireShellCommands();
    wireSubsystems();

    connect(&m_program.state, &AppState::captionChanged, this, &QWidget::setWindowTitle);
    connect(&m_program.state.marks, &MenuMarks::changed, this,
            [this](const QString& item, bool checked) {
                if (QAction* a = action(item))
                    a->setChecked(checked);
            });

    load();
}

FrmMain::~FrmMain() {
    m_program.attachView(nullptr);
}

void FrmMain::buildMenus() {
    for (const MenuEntry& entry : menuEntries()) {
        QMenu* parentMenu = entry.parent.isEmpty() ? nullptr : m_menus.value(entry.parent);
        if (parentMenu && entry.separatorBefore)
            parentMenu->addSeparator();
        if (entry.isMenu) {
            QMenu* menu =
                parentMenu ? parentMenu->addMenu(entry.caption) : menuBar()->addMenu(entry.caption);
            menu->setObjectName(entry.name);
            menu->menuAction()->setObjectName(entry.name);
            m_menus.insert(entry.name, menu);
            continue;
        }
        auto* action = new QAction(entry.caption, this);
        action->setObjectName(entry.name);
        action->setCheckable(entry.checkable);
        if (!entry.shortcut.isEmpty())
            action->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));
        // Nothing runs until the item's command exists.
        action->setEnabled(false);
        const QString item = entry.name;
        connect(action, &QAction::triggered, this, [this, item] { runCommand(item); });
        if (parentMenu)
            parentMenu->addAction(action);
        m_actions.insert(entry.name, action);
    }
    QMenu* windowMenu = m_menus.value(items::mnuWindow);
    connect(windowMenu, &QMenu::aboutToShow, this, &FrmMain::refreshWindowMenu);
}

void FrmMain::buildToolbar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Its visibility belongs to the menu item "Symbol&leiste" alone.
    m_toolBar->toggleViewAction()->setEnabled(false);
    m_toolBar->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    for (const ToolbarButton& button : toolbarButtons()) {
        auto* action = new QAction(toolbarIcon(button.key), button.key, m_toolBar);
        action->setObjectName(QStringLiteral("tb") + button.key);
        action->setData(button.key);
        action->setToolTip(button.toolTip);
        action->setEnabled(false);
        const QString key = button.key;
        connect(action, &QAction::triggered, this, [this, key] { dispatchToolbarKey(key); });
        m_toolBar->addAction(action);
        m_toolbarActions.insert(button.item, action);
        // The menu item shows the same picture as its button.
        if (QAction* item = this->action(button.item); item && item->icon().isNull())
            item->setIcon(action->icon());
    }

    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_autoaufl = new QLineEdit(m_toolBar);
    m_autoaufl->setObjectName(QStringLiteral("Autoaufl"));
    m_autoaufl->setReadOnly(true);
    m_autoaufl->setFocusPolicy(Qt::NoFocus);
    m_autoaufl->setAlignment(Qt::AlignCenter);
    m_autoaufl->setMaximumWidth(56);
    m_autoaufl->setToolTip(QStringLiteral("Automatische Fahrstraßenauflösung"));
    m_toolBar->addWidget(m_autoaufl);
}

void FrmMain::buildStartDialog() {
    m_startDialog = new AnfangWindow;
    m_startFrame = addChildWindow(m_startDialog, placements::Anfang);
    makeFixedDialog(m_startFrame);
    connect(m_startDialog, &AnfangWindow::chosen, this, &FrmMain::startChoice);
}

void FrmMain::buildDiagramWindows() {
    m_gleisbild = new GleisbildWindow(m_program.grid);
    m_gleisbildFrame = addChildWindow(m_gleisbild, placements::Gleisbild);
    m_gleisbildFrame->installEventFilter(this);
    m_vorlagen = new VorlagenWindow(m_program.editor);
    m_vorlagenFrame = addChildWindow(m_vorlagen, placements::Vorlagen);
    // A narrow tool window: without minimise and maximise boxes its caption has room.
    makeFixedDialog(m_vorlagenFrame);
    connect(m_gleisbild, &GleisbildWindow::cellClicked, this,
            [this](int cell) { m_program.clicks.dispatch(m_program.state.marks, cell); });
    connectEditorStrokes(*m_gleisbild, m_program.editor, m_program.state.marks);

    // The diagram window's undo and redo, also reachable from the menu.
    QMenu* edit = m_menus.value(items::mnuEdit);
    QAction* before = action(items::mnuEditINOUTDefinition);
    const QList<QAction*> editActions = edit->actions();
    const int at = editActions.indexOf(before);
    QAction* separator = at > 0 ? editActions.at(at - 1) : before;
    for (const char* name : {"GleisbildUndo", "GleisbildRedo"}) {
        if (auto* step = m_gleisbild->findChild<QAction*>(QString::fromLatin1(name)))
            edit->insertAction(separator, step);
    }
}

void FrmMain::showDiagram() {
    placeChildWindow(m_gleisbildFrame, placements::Gleisbild);
    m_gleisbildFrame->show();
    m_program.state.diagramVisible = true;
}

void FrmMain::hideDiagram() {
    m_gleisbildFrame->hide();
    m_program.state.diagramVisible = false;
}

void FrmMain::showPalette() {
    placeChildWindow(m_vorlagenFrame, placements::Vorlagen);
    m_vorlagenFrame->show();
    m_vorlagenFrame->raise();
}

void FrmMain::closePalette() {
    m_vorlagenFrame->hide();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    // The diagram window may also be closed by its own close box.
    if (watched == m_gleisbildFrame &&
        (event->type() == QEvent::Hide || event->type() == QEvent::Show))
        m_program.state.diagramVisible = !m_gleisbildFrame->isHidden();
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::wireShellCommands() {
    using namespace items;
    setCommand(mnuFileExit, [this] { exitProgram(); });
    setCommand(mnuViewToolbar, [this] { toggleToolbar(); });
}

void FrmMain::load() {
    const QRect placed = twipsToPixels(loadMainWindowPlacement(m_program.settings));
    move(placed.topLeft());
    resize(placed.size());

    m_program.resetForStart();
    m_startDialog->setVersion(programVersion());
    placeChildWindow(m_startFrame, placements::Anfang);
    m_startFrame->show();
    m_startFrame->raise();
    m_timer1->start();
    syncFromState();
}

void FrmMain::setCommand(const QString& item, std::function<void()> command) {
    m_commands.insert(item, std::move(command));
    if (QAction* a = action(item))
        a->setEnabled(true);
    if (QAction* button = m_toolbarActions.value(item))
        button->setEnabled(true);
}

void FrmMain::runCommand(const QString& item) {
    const auto command = m_commands.constFind(item);
    if (command != m_commands.constEnd() && *command)
        (*command)();
    // A command that was refused leaves its mark as it was, whatever the click did to the action.
    syncFromState();
}

void FrmMain::dispatchToolbarKey(const QString& key) {
    const QString item = itemForToolbarKey(key);
    if (!item.isEmpty())
        runCommand(item);
}

void FrmMain::startChoice(StartChoice choice) {
    m_program.startChoice(choice);
    syncFromState();
}

QMdiSubWindow* FrmMain::addChildWindow(QWidget* widget, const TwipRect& place) {
    return korvat::addChildWindow(*m_mdiArea, widget, place);
}

void FrmMain::refreshWindowMenu() {
    QMenu* windowMenu = m_menus.value(items::mnuWindow);
    for (QAction* entry : std::as_const(m_windowEntries)) {
        windowMenu->removeAction(entry);
        entry->deleteLater();
    }
    m_windowEntries.clear();
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    bool first = true;
    for (QMdiSubWindow* window : windows) {
        if (!window->isVisible())
            continue;
        if (first)
            m_windowEntries << windowMenu->addSeparator();
        first = false;
        const QString title = window->windowTitle().trimmed();
        auto* entry =
            windowMenu->addAction(title.isEmpty() ? window->widget()->objectName() : title);
        entry->setCheckable(true);
        entry->setChecked(window == m_mdiArea->activeSubWindow());
        connect(entry, &QAction::triggered, this,
                [this, window] { m_mdiArea->setActiveSubWindow(window); });
        m_windowEntries << entry;
    }
}

QStringList FrmMain::windowMenuTitles() {
    refreshWindowMenu();
    QStringList titles;
    for (QAction* entry : std::as_const(m_windowEntries)) {
        if (!entry->isSeparator())
            titles << entry->text();
    }
    return titles;
}

void FrmMain::syncFromState() {
    const AppState& state = m_program.state;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        if (it.value()->isCheckable())
            it.value()->setChecked(state.marks.isChecked(it.key()));
    }
    if (windowTitle() != state.caption())
        setWindowTitle(state.caption());
    m_autoaufl->setText(state.Autoaufl);
    if (QAction* autodef = action(items::mnuExtrasOptionenAutodef))
        autodef->setVisible(state.Autoaufl != QLatin1String("manu"));
    m_toolBar->setVisible(state.marks.isChecked(items::mnuViewToolbar));
}

void FrmMain::toggleToolbar() {
    m_program.state.marks.toggle(items::mnuViewToolbar);
    m_toolBar->setVisible(m_program.state.marks.isChecked(items::mnuViewToolbar));
}

void FrmMain::exitProgram() {
    if (!m_program.files.mayDropUnsavedPlacements())
        return;
    m_exitConfirmed = true;
    m_program.state.setCaptionSuffix({});
    hideDiagram();
    emptyTrainKeyPanel();
    close();
}

void FrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The stored or first size may be too small for the start dialog; nobody could answer it.
    growToShow(m_startFrame);
}

void FrmMain::growToShow(const QWidget* frame) {
    if (!frame || frame->isHidden())
        return;
    const QSize room = m_mdiArea->contentsRect().size();
    const QRect wanted = frame->geometry();
    const QSize missing(qMax(0, wanted.right() + 1 - room.width()),
                        qMax(0, wanted.bottom() + 1 - room.height()));
    if (!missing.isNull())
        resize(size() + missing);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // The close box loses unsaved placements as surely as "Programm beenden" does.
    if (!m_exitConfirmed && !m_program.files.mayDropUnsavedPlacements()) {
        event->ignore();
        return;
    }
    m_exitConfirmed = false;
    storeMainWindowPlacement(m_program.settings, pixelsToTwips(QRect(pos(), size())),
                             isMinimized());
    m_timer1->stop();
    event->accept();
}

}  // namespace korvat
