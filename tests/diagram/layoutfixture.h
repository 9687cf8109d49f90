#pragma once

#include <QTemporaryDir>
#include <QtTest>

#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"

namespace korvat::test {

// A fresh layout file in a temporary folder, with helpers that append rows the way the diagram
// save and the route finder leave them.
class LayoutFixture {
public:
    LayoutFixture() {
        RuntimeError error;
        const QString path = m_dir.filePath(QStringLiteral("anlage.MDB"));
        m_ok = m_dir.isValid() && buildLayoutTemplate(path, &error) && db.open(path);
    }
    bool isReady() const { return m_ok; }

    // A `Gleisbild` row; an empty kind is stored as Null, as for plain track.
    bool addTile(int xy, int tile, const QString& art = {}, int artNr = 0,
                 const QString& train = QStringLiteral(" ")) {
        Row row = LayoutDatabase::newRow(tables::Gleisbild);
        row.set(u"xyIndex", xy).set(u"Bildnr", tile).set(u"ArtNr", artNr);
        if (!art.isEmpty())
            row.set(u"Art", art);
        row.set(u"SigBelegung", QStringLiteral(" ")).set(u"ZugBelegung", train);
        return db.append(row);
    }

    // A `Fahrstr` row; blank texts are stored as a single blank.
    bool addRouteRow(const QString& kind, int number, int xy, int tile, const QString& sigArt,
                     const QString& weichen = QStringLiteral(" ")) {
        Row row = LayoutDatabase::newRow(tables::Fahrstr);
        row.set(u"ZugFahrRaWeg", kind).set(u"FahrstrNr", number).set(u"xyneu", xy);
        row.set(u"Bilder", tile).set(u"SigArt", sigArt).set(u"Weichen", weichen);
        return db.append(row);
    }

private:
    QTemporaryDir m_dir;  // outlives the open file
    bool m_ok = false;

public:
    LayoutDatabase db;
};

}  // namespace korvat::test
