#include "app/program.h"

#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <stdexcept>

#include "app/editorcommand.h"
#include "app/mainwindowview.h"
#include "app/menucommands.h"
#include "app/occupancyeditorcommands.h"
#include "app/routereleasecommands.h"
#include "app/windowplacement.h"
#include "base/clock.h"
#include "base/menuitems.h"
#include "base/modes.h"
#include "base/sound.h"
#include "driving/withrottlepower.h"
#include "layoutfile/installeddata.h"
#include "occupancy/occupancylines.h"
#include "occupancy/trackoccupancy.h"
#include "routes/routesetting.h"

namespace korvat {

namespace {
NoSound& silence() {
    static NoSound none;
    return none;
}
}  // namespace

Program::Program(UserPrompts& userPrompts, Clock& programClock, SettingsStore& settingsStore)
    : Program(userPrompts, programClock, settingsStore, silence()) {}

Program::Program(UserPrompts& userPrompts, Clock& programClock, SettingsStore& settingsStore,
                 Sound& soundOutput)
    : prompts(userPrompts),
      clock(programClock),
      settings(settingsStore),
      sound(soundOutput),
      soundForm(sound, prompts, [] { return installed::dataDirectory(); }) {
    clicks.setReceiver(Mode::Editor, [this](int cell) { editor.place(cell); });
    zugdefinition.setAddressFormCheck(
        [this](int decoder) { return station.station.addressFormDiffersFromXpressNet(decoder); });
    connectClickReceivers(clicks, grid, clickForms);
    // The IN/OUT editor finds an element by the name the cell shows.
    clicks.setReceiver(Mode::InOutDefinition,
                       [this](int cell) { inoutBearb.selectElement(grid.cell(cell).label); });
    clicks.setReceiver(Mode::SingleSwitching,
                       [this](int cell) { einzelschaltung.selectElement(cell); });
    closeWithMode(inoutBearb, items::mnuEditINOUTDefinition);
    closeWithMode(einzelschaltung, items::mnuExtrasEinzelstellung);
    closeWithMode(lokdaten, {});
    closeWithMode(zugdefinition, {});
    closeWithMode(modellzeit, {});
    closeWithMode(clickForms.drehscheibe, items::mnuExtrasOptionenDrehscheibendef);
    closeWithMode(clickForms.standardgleisbel, items::mnuEditStandardgleisbelegung);
    closeWithMode(clickForms.handGleisbel, items::mnuEditaktuelleGleisbelegung);
    closeWithMode(auflösezeit, {});
    closeWithMode(clickForms.defAutoaufl, items::mnuExtrasOptionenAutodef);
    closeWithMode(zugauswahl, {});
    closeWithMode(withrottleOptions, {});
    // Closing the sound window leaves a playing sound alone.
    closeWithMode(soundForm, {});
    closeWithMode(gwVerteilung, {});
    connectTrackPower(withrottle, station.power, settings);
    // Whatever switches an element or sets or releases a route shows it on the diagram: that is
    // where the phones learn of it.
    QObject::connect(&grid, &Grid::cellChanged, &withrottle, &WiThrottleServer::layoutChanged);
    QObject::connect(&grid, &Grid::reset, &withrottle, &WiThrottleServer::layoutChanged);
    withrottleOptions.setInterfaceSource([] {
        QList<NetworkInterfaceChoice> choices;
        const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface& interface : interfaces) {
            if (!interface.flags().testFlag(QNetworkInterface::IsUp))
                continue;
            NetworkInterfaceChoice choice{interface.name(), {}};
            const QList<QNetworkAddressEntry> entries = interface.addressEntries();
            for (const QNetworkAddressEntry& entry : entries) {
                if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                    choice.addresses << entry.ip().toString();
            }
            choices << choice;
        }
        return choices;
    });
    withrottleOptions.load();
    QObject::connect(&withrottleAnnouncer, &ServiceAnnouncer::stateChanged,
                     [this] { showWiThrottleAnnouncement(); });
    applyWiThrottle();
    clickForms.strBilden.onSetting = [this] { setRoute(); };
    QObject::connect(&clickForms.strBilden, &Form::closeRequested, [this] { closeRouteSetting(); });
    // The model time lives as long as the clock window.
    QObject::connect(&zeiterfass, &Form::closeRequested, [this] {
        view().closeFormWindow(zeiterfass.windowName());
        zeiterfass.setOpen(false);
        zeiterfass.reset();
    });
    // Emptying the panel window lets its trains go from the panel's state as well.
    files.panelEmptied = [this] {
        trainKeys.clear();
        trainKeys.announceChange();
    };
    QObject::connect(&trainKeys, &TrainKeyPanel::changed, [this] { followTrainKeys(); });
    QObject::connect(&fahrregler, &Form::closeRequested, [this] { closeThrottle(); });
    QObject::connect(&zuege, &Form::closeRequested, [this] { closeTrainKeyPanel(); });
    connectOccupancyEditors(*this);
    connectRouteRelease(*this);
    CommandStationSession::mapSimulatorOnFirstStart(settings);
    // An emergency leaves every operating mode; the palette of the editor goes with it.
    QObject::connect(&station.power, &LayoutPower::operatingModesLeft, [this] {
        view().closePalette();
        view().closeTrainKeyPanelAndThrottle();
    });
}

void Program::resetForStart() {
    releaseSeconds = 90;
    for (const QString& item : modeItemsClearedAtStart()) state.marks.setChecked(item, false);
    state.marks.setChecked(items::mnuExtrasOtionenAusschlüsse, true);
    state.marks.setChecked(items::mnuViewToolbar, true);
}

void Program::attachView(MainWindowView* view) {
    m_view = view;
    files.attachView(view);
}

MainWindowView& Program::view() {
    if (!m_view)
        throw std::logic_error("program command run without the main window's view attached");
    return *m_view;
}

StartOutcome Program::startChoice(StartChoice choice) {
    MainWindowView& windows = view();
    const bool loaded = choice == StartChoice::NewLayout
                            ? files.startNewLayout()
                            : files.startOpenLayout(choice == StartChoice::EditLayout);
    if (!loaded)
        return StartOutcome::NothingLoaded;
    if (choice == StartChoice::OperateLayout) {
        OccupancyScene scene = occupancyScene();
        GleisbelegungLaden(scene, OccupancyCaller::StartDialog);
    }
    station.station.startOperating();
    windows.closeStartDialog();
    // What the contacts reported before belongs to trains of the last session.
    autoauflösung.resetContacts();
    return StartOutcome::Started;
}

void Program::toggleEditor() {
    korvat::toggleEditor(*this);
}

void Program::endEditor() {
    korvat::endEditor(*this);
}

bool Program::runMenuItem(const QString& item) {
    const MenuCommand* command = menuCommand(item);
    if (!command)
        return false;
    command->run(*this);
    return true;
}

QStringList Program::menuItems() const {
    QStringList names;
    for (const MenuCommand& command : menuCommands()) names << command.item;
    return names;
}

OccupancyScene Program::occupancyScene() {
    return {state,
            db,
            grid,
            trainKeys,
            prompts,
            [this] { view().closePalette(); },
            &lists.eingFahrstrListe};
}

RouteScene Program::routeScene() {
    return {state, db, grid, lists, station.station, clock, trainKeys, throttle, prompts};
}

QList<Form*> Program::forms() {
    return {&inoutBearb,
            &einzelschaltung,
            &lokdaten,
            &zugdefinition,
            &modellzeit,
            &zeiterfass,
            &clickForms.standardgleisbel,
            &clickForms.handGleisbel,
            &clickForms.drehscheibe,
            &auflösezeit,
            &clickForms.defAutoaufl,
            &clickForms.strBilden,
            &zugauswahl,
            &withrottleOptions,
            &fahrregler,
            &zuege,
            &clickForms.strAuflösen,
            &soundForm,
            &gwVerteilung};
}

void Program::closeThrottle() {
    throttle.shown = false;
    if (fahrregler.isOpen()) {
        fahrregler.setOpen(false);
        if (m_view)
            m_view->closeFormWindow(fahrregler.windowName());
    }
    zuege.refresh();
}

void Program::closeTrainKeyPanel() {
    closeThrottle();
    if (zuege.isOpen()) {
        zuege.setOpen(false);
        if (m_view)
            m_view->closeFormWindow(zuege.windowName());
    }
    if (trainKeys.shown) {
        trainKeys.clear();
        trainKeys.announceChange();
    }
}

void Program::followTrainKeys() {
    // No throttle drives a train of a panel that is gone.
    if (!trainKeys.shown) {
        closeTrainKeyPanel();
        return;
    }
    if (!zuege.isOpen()) {
        zuege.setOpen(true);
        if (m_view)
            m_view->showFormWindow(zuege, placements::Zuege);
    }
    if (throttle.shown) {
        fahrregler.refresh();
        if (!fahrregler.isOpen()) {
            fahrregler.setOpen(true);
            if (m_view)
                m_view->showFormWindow(fahrregler, placements::Fahrregler);
        }
    }
}

Form* Program::openForm(const QString& windowName) {
    for (Form* form : forms()) {
        if (form->isOpen() && form->windowName() == windowName)
            return form;
    }
    return nullptr;
}

void Program::tick() {
    if (m_ticking)
        return;
    const QScopedValueRollback ticking(m_ticking, true);
    updateModelClock();
    // The release of a reported contact comes after the module answered, when this tick may be
    // over: it holds the next tick off as well.
    operatingTick.run(releaseSeconds, [this] {
        const QScopedValueRollback releasing(m_ticking, true);
        if (routeReleaseForTick)
            routeReleaseForTick();
    });
}

void Program::updateModelClock() {
    if (!state.marks.isChecked(items::mnuViewZeit)) {
        if (zeiterfass.isOpen()) {
            zeiterfass.setOpen(false);
            view().closeFormWindow(zeiterfass.windowName());
        }
        zeiterfass.reset();
        return;
    }
    zeiterfass.update();
    // Shown once; showing it again every tick would pull it in front of the window in use.
    if (!zeiterfass.isOpen()) {
        zeiterfass.setOpen(true);
        view().showFormWindow(zeiterfass, placements::Zeiterfass);
    }
}

void Program::takeOffDiagram(const QStringList& trains) {
    grid.forEachRowMajor([this, &trains](int, const Cell& cell) {
        const QString train = trainOfLabel(cell.label);
        if (trains.contains(train))
            clearTrainFromTrack(grid, cell.label.section(QLatin1Char(';'), 0, 0), train);
    });
}

void Program::setRoute() {
    RouteScene scene = routeScene();
    const RouteSettingResult result = Fahrstraßenbildung(scene, clickForms.strBilden, zugauswahl);
    if (result.trainChoice) {
        zugauswahl.setOpen(true);
        view().showFormWindow(zugauswahl, placements::FahrstrBildungZugbeleg);
    }
    closeRouteSetting();
}

void Program::closeRouteSetting() {
    view().closeFormWindow(clickForms.strBilden.windowName());
    clickForms.strBilden.setOpen(false);
    state.marks.setChecked(items::mnuSteuernFahrstraßebilden, false);
    state.marks.setChecked(items::mnuSteuernRangierwegbilden, false);
}

QString Program::applyWiThrottle() {
    if (!WiThrottleOptionsForm::enabled(settings)) {
        withrottle.stop();
        withrottleAnnouncer.withdraw();
        showWiThrottleAnnouncement();
        return {};
    }
    const int port = WiThrottleOptionsForm::port(settings);
    const QString interfaceName = WiThrottleOptionsForm::interfaceName(settings);
    QHostAddress address(QHostAddress::Any);
    int interfaceIndex = -1;
    if (!interfaceName.isEmpty()) {
        // Phones speak IPv4 on the networks they share with a layout; the interface's first
        // IPv4 address is where they reach it.
        const QNetworkInterface chosen = QNetworkInterface::interfaceFromName(interfaceName);
        address = QHostAddress();
        for (const QNetworkAddressEntry& entry : chosen.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                address = entry.ip();
                break;
            }
        }
        if (address.isNull()) {
            withrottle.stop();
            withrottleAnnouncer.withdraw();
            showWiThrottleAnnouncement();
            return QStringLiteral(
                       "Die Netzwerkschnittstelle %1 hat keine IPv4-Adresse: der Server läuft "
                       "nicht")
                .arg(interfaceName);
        }
        interfaceIndex = chosen.index();
    }
    if (withrottle.isListening() && withrottle.port() == port && withrottle.address() == address)
        return {};
    if (!withrottle.start(quint16(port), address)) {
        withrottleAnnouncer.withdraw();
        showWiThrottleAnnouncement();
        return QStringLiteral("Port %1 ist nicht frei: der Server läuft nicht").arg(port);
    }
    withrottleAnnouncer.announce(ServiceAnnouncer::defaultName(), withrottle.port(),
                                 interfaceIndex);
    showWiThrottleAnnouncement();
    return {};
}

void Program::showWiThrottleAnnouncement() {
    // Limited to one interface, the server is reached only by that interface's addresses.
    const QString interfaceName = WiThrottleOptionsForm::interfaceName(settings);
    QList<QHostAddress> all;
    if (interfaceName.isEmpty()) {
        all = QNetworkInterface::allAddresses();
    } else {
        const QList<QNetworkAddressEntry> entries =
            QNetworkInterface::interfaceFromName(interfaceName).addressEntries();
        for (const QNetworkAddressEntry& entry : entries) all << entry.ip();
    }
    QStringList addresses;
    for (const QHostAddress& address : std::as_const(all)) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol &&
            (!address.isLoopback() || !interfaceName.isEmpty()))
            addresses << address.toString();
    }
    withrottleOptions.showAnnouncement(WiThrottleOptionsForm::announcementText(
        int(withrottleAnnouncer.state()), withrottleAnnouncer.name(),
        WiThrottleOptionsForm::port(settings), addresses));
}

GWVerteilungForm::Draws Program::newWagonDraws() {
    // The count keeps two calculations within the same millisecond apart.
    const quint32 seed[] = {quint32(clock.timeOfDay().msecsSinceStartOfDay()),
                            ++m_wagonCalculations};
    return [generator = QRandomGenerator(seed)]() mutable { return generator.generateDouble(); };
}

void Program::closeWithMode(Form& form, const QString& item) {
    QObject::connect(&form, &Form::closeRequested, [this, &form, item] {
        if (!item.isEmpty())
            state.marks.setChecked(item, false);
        view().closeFormWindow(form.windowName());
        form.setOpen(false);
    });
}

}  // namespace korvat
