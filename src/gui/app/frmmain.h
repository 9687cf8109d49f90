#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <functional>
#include <memory>

#include "app/mainwindowview.h"
#include "app/startchoice.h"
#include "app/windowplacement.h"
#include "diagram/rendering.h"

class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace korvat {

class AnfangWindow;
class CommandStationSession;
class GleisbildWindow;
class Program;
class VorlagenWindow;

// The main window: menu bar, toolbar, the area of the child windows and the start dialog. It holds
// no rules of its own: every menu item and toolbar button runs a command, and an item whose
// command does not exist (yet) is shown disabled. It is the program's view of the windows.
class FrmMain final : public QMainWindow, public MainWindowView, public DiagramRedrawView {
    Q_OBJECT
public:
    explicit FrmMain(Program& program, QWidget* parent = nullptr);
    ~FrmMain() override;

    Program& program() { return m_program; }
    QAction* action(const QString& item) const { return m_actions.value(item); }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    QToolBar* toolBar() const { return m_toolBar; }
    QMdiArea* mdiArea() const { return m_mdiArea; }
    AnfangWindow* startDialog() const { return m_startDialog; }
    GleisbildWindow* gleisbild() const { return m_gleisbild; }
    VorlagenWindow* vorlagen() const { return m_vorlagen; }

    // The diagram and palette windows at their standard places, or hidden.
    void showDiagram() override;
    void hideDiagram() override;
    void showPalette() override;
    void closePalette() override;
    void showSerialSettings(int heightTwips) override;
    void showTrainDefinition() override;
    void prepareTrainDefinition() override;
    void emptyTrainKeyPanel() override;
    void closeTrainKeyPanelAndThrottle() override;
    void bringStartDialogToFront() override;
    void closeStartDialog() override;
    void showProgress(int percent) override;
    void showFormWindow(Form& form, const TwipRect& place) override;
    void closeFormWindow(const QString& windowName) override;
    void closeThrottle() override;
    void closeTrainKeyPanel() override;
    bool hasActiveChildWindow() const override;
    void beginProgress(const QString& title, int steps) override;
    bool advanceProgress(int done, const QString& text) override;
    void endProgress() override;
    void hidePalette() override { closePalette(); }
    void closeCurrentOccupancyEditor() override;
    QTimer* timer1() const { return m_timer1; }
    // The modal dialog of a long run while it is open, else nullptr.
    QProgressDialog* progressDialog() const { return m_progress; }
    // The window showing the form of that name while it is open, else nullptr.
    QMdiSubWindow* formWindow(const QString& windowName) const;
    CommandStationSession& station() const;

    // Connects a menu item to what it starts and enables it, with its toolbar button.
    void setCommand(const QString& item, std::function<void()> command);
    bool hasCommand(const QString& item) const { return m_commands.contains(item); }
    // What a click on the menu item does.
    void runCommand(const QString& item);
    // What a click on a toolbar button does: the key decides.
    void dispatchToolbarKey(const QString& key);

    // What runs every 1300 ms.
    void setOperatingTick(std::function<void()> tick) { m_operatingTick = std::move(tick); }

    // A child window inside the main window, hidden until shown, at its place in twips.
    QMdiSubWindow* addChildWindow(QWidget* widget, const TwipRect& place);
    // The entries of the window menu that name child windows, as shown now.
    QStringList windowMenuTitles();

    // Shows what the program state says: check marks, caption, the Autoaufl field.
    void syncFromState();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStartDialog();
    void buildDiagramWindows();
    void wireShellCommands();
    // Connects the commands of the other subsystems (frmmainwiring.cpp).
    void wireSubsystems();
    void wireStation();
    // A window that loads its contents when it is made: made anew at every opening, after the
    // command's layout guard; a failed guard closes the window that was open.
    void openLoadedWindow(const QString& item, const TwipRect& place,
                          const std::function<QWidget*()>& make);
    void closeChildWindow(const QString& item);
    void refreshWindowMenu();
    void load();
    void exitProgram();
    void toggleToolbar();
    void startChoice(StartChoice choice);
    // Makes the main window large enough that the child window is seen whole.
    void growToShow(const QWidget* frame);

    Program& m_program;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_toolbarActions;  // by item
    QHash<QString, std::function<void()>> m_commands;
    QToolBar* m_toolBar = nullptr;
    QLineEdit* m_autoaufl = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    QTimer* m_timer1 = nullptr;
    AnfangWindow* m_startDialog = nullptr;
    QMdiSubWindow* m_startFrame = nullptr;
    GleisbildWindow* m_gleisbild = nullptr;
    QMdiSubWindow* m_gleisbildFrame = nullptr;
    VorlagenWindow* m_vorlagen = nullptr;
    QMdiSubWindow* m_vorlagenFrame = nullptr;
    QList<QAction*> m_windowEntries;
    QHash<QString, QPointer<QMdiSubWindow>> m_itemWindows;  // by the menu item that opened them
    QHash<QString, QPointer<QMdiSubWindow>> m_formWindows;  // by the form's window name
    QPointer<QProgressDialog> m_progress;
    QProgressBar* m_leiste = nullptr;  // how far the exclusions are, at the foot of the work area
    bool m_exitConfirmed = false;      // "Programm beenden" has asked already
    bool m_shownOnce = false;
    std::function<void()> m_operatingTick;
};

}  // namespace korvat
