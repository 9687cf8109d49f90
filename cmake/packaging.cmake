# The Debian package, made by `cpack -G DEB` in the build tree (scripts/package.sh).
set(CPACK_PACKAGE_NAME korvat4w)
set(CPACK_PACKAGE_VENDOR "Korvat4W")
set(CPACK_PACKAGE_CONTACT "Korvat4W <korvat4w@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # korvat4w_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/korvat4w")
# The libraries the programs link come from dpkg-shlibdeps; the plugins Qt loads at run time do
# not show up there: the layout file's database driver, the SVG icon engine of the toolbar and
# Qt's German texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The first line is the summary; CPack indents the rest as dpkg wants it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Steuerung digitaler Modelleisenbahnen
Korvat4W zeichnet das Gleisbild einer digitalen Modelleisenbahn auf einem Raster
von 25 x 35 Feldern, berechnet alle Zug- und Rangierfahrstraßen und bedient die
Anlage über eine Digitalzentrale (XpressNet für Lenz und Roco, Märklin-Interface)
an serieller, USB- oder LAN-Schnittstelle. Ohne Hardware arbeitet es gegen eine
eingebaute simulierte Zentrale; eine Beispielanlage liegt bei.

Serielle und USB-Schnittstellen darf nur ein Mitglied der Gruppe dialout
öffnen: einmal als Verwalter „sudo adduser BENUTZER dialout“ ausführen und
sich danach neu anmelden.

Enthält die Oberfläche korvat4w, das Kommandozeilenwerkzeug korvat4w-cli und
die simulierte Zentrale korvat4w-sim.")
include(CPack)
