#pragma once

#include "app/clickdispatcher.h"
#include "app/clickreceivers.h"
#include "app/filecommands.h"
#include "app/phonelayoutadapter.h"
#include "app/startchoice.h"
#include "base/appstate.h"
#include "diagram/diagrameditor.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "driving/fahrreglerform.h"
#include "driving/serviceannouncer.h"
#include "driving/slotdriving.h"
#include "driving/throttlestate.h"
#include "driving/withrottleoptionsform.h"
#include "driving/withrottleserver.h"
#include "driving/zuegeform.h"
#include "extras/gwverteilungform.h"
#include "extras/soundform.h"
#include "layoutfile/layoutdatabase.h"
#include "occupancy/occupancyload.h"
#include "routes/aufloesezeitform.h"
#include "routes/autoaufloesung.h"
#include "routes/modeltime.h"
#include "routes/operatingtick.h"
#include "routes/routescene.h"
#include "routes/zugauswahlform.h"
#include "station/commandstationsession.h"
#include "switching/einzelschaltungform.h"
#include "switching/inoutbearbform.h"
#include "trains/lokdatenform.h"
#include "trains/templatelists.h"
#include "trains/trainkeypanel.h"
#include "trains/zugdefinitionform.h"

namespace korvat {

class Clock;
class MainWindowView;
class SettingsStore;
class Sound;
class UserPrompts;

// Everything one run of the program works on, without any window: the main window's state, the
// open layout file, the diagram grid with its working lists, and the seams to the user, the clock
// and the per-user settings. The GUI, the tests and the command-line tool each make one. The links
// between its parts are made here; what it needs from the windows goes through the attached
// MainWindowView, and a command that needs it refuses to run without it.
class Program {
public:
    Program(UserPrompts& prompts, Clock& clock, SettingsStore& settings);
    // With the machine's sound output; the other constructor has none, so every sound file is
    // reported as not playable.
    Program(UserPrompts& prompts, Clock& clock, SettingsStore& settings, Sound& sound);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Check marks and values as the main window sets them while it loads.
    void resetForStart();

    // The main window (or a test's recording view); nullptr detaches it.
    void attachView(MainWindowView* view);
    // Throws std::logic_error while no view is attached.
    MainWindowView& view();
    bool hasView() const { return m_view != nullptr; }

    // One choice of the start dialog. A cancelled file dialog leaves everything as it was,
    // without touching the command station. Once a layout is loaded the dialog closes, whether
    // the command station answered or the program works offline.
    StartOutcome startChoice(StartChoice choice);
    // "Gleisbild-&Editor bearbeiten" and "Gleisbild-Editor &beenden".
    void toggleEditor();
    void endEditor();

    // Chooses a menu item as a click on it does. False when the item's command is not the
    // program's own (the main window runs it, or it does nothing yet).
    bool runMenuItem(const QString& item);
    // The items runMenuItem() runs.
    QStringList menuItems() const;

    // The tables, diagram and panel that loading an occupancy works on.
    OccupancyScene occupancyScene();
    // What setting and releasing a route work on.
    RouteScene routeScene();

    // The form of the window with that object name while the window is open, else nullptr.
    Form* openForm(const QString& windowName);

    // What the main window's timer runs every 1300 ms while no long run holds the screen.
    void tick();
    // The clock shown while "Zei&t" is checked, closed (and back to real time) while it is not.
    void updateModelClock();

    UserPrompts& prompts;
    Clock& clock;
    SettingsStore& settings;
    Sound& sound;

    AppState state;
    LayoutDatabase db;
    Grid grid;
    DiagramLists lists;
    DiagramEditor editor{grid};
    // Every click on a diagram cell goes to the mode that is on; the editor places tiles.
    ClickDispatcher clicks;
    // The template lists of the open layout, kept for saving under a new name.
    TemplateLists templates;
    // The command station: ports, simulator, monitor, link and the layout-wide power commands.
    CommandStationSession station{state, settings, clock, prompts};
    FileCommands files{state, db, grid, lists, templates, editor, station, prompts};
    // What the clicks of the occupancy editors, the route windows and the definition windows
    // record; their windows show it.
    ClickForms clickForms{state, db, grid, prompts, trainKeys};
    // The windows of the element switching modes.
    InoutBearbForm inoutBearb{state, db, station, prompts};
    EinzelschaltungForm einzelschaltung{state, db, grid, station, prompts};
    // The train that enters over a route from an entry element; stays open after the setting.
    ZugauswahlForm zugauswahl{grid};
    // The template window; no mode of its own.
    LokdatenForm lokdaten{db, prompts};
    // The train and locomotive definition.
    ZugdefinitionForm zugdefinition{state, db, prompts,
                                    [this](const QStringList& trains) { takeOffDiagram(trains); }};

    // The train key panel's slots and the driving data of their locomotives; filled from the
    // occupancy, shown by the panel window and changed by the throttle.
    TrainKeyPanel trainKeys;
    // The throttle `Fahrregler`: the locomotive a route or a train key loaded into it.
    ThrottleState throttle;
    // What the throttle window and the phones do to a train of the panel; one way for both.
    SlotDriving slotDriving{trainKeys, throttle, station.station};
    // The windows of both: the throttle follows its state, the panel is shown while filled.
    FahrreglerForm fahrregler{throttle, trainKeys,       slotDriving,
                              state,    station.station, station.power};
    ZuegeForm zuege{trainKeys, throttle, fahrregler, [this] { closeThrottle(); },
                    [this] { followTrainKeys(); }};
    // The throttle closes (its state stays in the panel); the panel closes and lets its trains
    // go, and the throttle with it.
    void closeThrottle();
    void closeTrainKeyPanel();

    // The model clock and the window that sets its model day.
    ZeiterfassForm zeiterfass{clock};
    ModellzeitForm modellzeit{zeiterfass};

    // Seconds a train route may stay set before the operating tick releases it.
    int releaseSeconds = 90;

    // The contact states of the automatic release, the window that sets the release time, and
    // the tick that releases by time and by contact.
    Autoauflösung autoauflösung;
    AuflösezeitForm auflösezeit{releaseSeconds};
    OperatingTick operatingTick{
        state,           lists, clickForms.strAuflösen, clickForms.defAutoaufl, autoauflösung,
        station.station, clock};
    // What a tick runs to end the route it chose (the route's cell and kind are in the tags of
    // clickForms.strAuflösen): the release of the release window, run while that stays hidden.
    std::function<void()> routeReleaseForTick;

    // Phone throttles: what they do reaches the panel's slots, the throttle window and the
    // layout as the window's own controls do. The server runs while the user's settings say so.
    // What the phones see of the elements and routes, switched and set as the windows do it.
    ProgramPhoneLayout phoneLayout{*this};
    WiThrottleServer withrottle{trainKeys, slotDriving, phoneLayout, clock, settings};
    // Makes the running server findable by phones on the network.
    ServiceAnnouncer withrottleAnnouncer;
    WiThrottleOptionsForm withrottleOptions{settings, [this] { return applyWiThrottle(); }};
    // Starts, moves or stops the server as the settings say; what to tell the user when it
    // cannot listen, else an empty text.
    QString applyWiThrottle();
    // The options window says whether phones find the server or need its address.
    void showWiThrottleAnnouncement();

    // The railway sounds and the goods-wagon distribution; neither has a mode.
    SoundForm soundForm;
    GWVerteilungForm gwVerteilung{state, db, prompts, [this] { return newWagonDraws(); }};

private:
    // A random source for one goods-wagon calculation, seeded from the clock.
    GWVerteilungForm::Draws newWagonDraws();
    quint32 m_wagonCalculations = 0;

    // Shows or closes the panel and the throttle as their state says.
    void followTrainKeys();
    // The cells that show one of these trains show their track alone again.
    void takeOffDiagram(const QStringList& trains);
    // OK in the route-setting window, and the window's end with both route-setting modes.
    void setRoute();
    void closeRouteSetting();
    // A form that closes itself (its "Beenden") also leaves its mode, when it has one (`item`).
    void closeWithMode(Form& form, const QString& item);
    QList<Form*> forms();

    MainWindowView* m_view = nullptr;
    // A tick that shows a message lets the timer fire again behind the message box.
    bool m_ticking = false;
};

}  // namespace korvat
