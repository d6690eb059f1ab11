// The profile list as a model: its order, its selected row, and the one-row changes of a save, an
// import, a rename and a delete, without a new listing.
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/fake_bridge.h"
#include "ui/profiles/profile_list.h"

using kc::ui::ProfileList;
using kc::ui::ProfileSummary;

namespace {

// "id:name", the name being everything after the first colon.
ProfileSummary stored(const QString& entry) {
    // Cuts at the first colon: "p10:Profile 10" gives id "p10" and name "Profile 10", so an id in
    // a test row cannot hold a colon.
    const qsizetype colon = entry.indexOf(u':');
    return kc::ui::testing::storedProfile(entry.left(colon).toStdString(),
                                          entry.mid(colon + 1).toStdString());
}

// The list after a listing that answered `stored`.
bool showListing(ProfileList& list, kc::ui::testing::FakeBridge& bridge,
                 const std::vector<ProfileSummary>& stored) {
    // The request has to be out before it can be answered; callers check the result, since without
    // a list the rest of the test means little.
    list.refresh();
    return bridge.answerValue(QStringLiteral("list_profiles"), kc::ui::testing::profileListAnswer(stored));
}

// Reads the display role through the model, as a view would, so the built-in entry is included.
QStringList shownNames(const ProfileList& list) {
    QStringList names;
    for (int row = 0; row < list.rowCount(); ++row)
        names << list.index(row).data().toString();
    return names;
}

} // namespace

class ProfileListTest : public QObject {
    Q_OBJECT
private slots:
    void oneRowChanges_keepTheOrderAndTheSelection_data();
    void oneRowChanges_keepTheOrderAndTheSelection();
    void rows_sayWhatTheyAre();
};

// Each row holds the state before, one change and the state after. The built-in entry is not in
// "listed" but is row 0 of "names", so with abc the id "b" is at row 2.
void ProfileListTest::oneRowChanges_keepTheOrderAndTheSelection_data() {
    QTest::addColumn<QStringList>("listed"); // as list_profiles answered, "id:name"
    QTest::addColumn<QString>("selected");   // the selected id before the change
    QTest::addColumn<QString>("change");     // "put id:name" or "remove id"
    QTest::addColumn<QStringList>("names");  // shown afterwards
    QTest::addColumn<int>("selectedRow");    // afterwards, -1 for none
    QTest::addColumn<QString>("signalled");  // the one kind of change the view was told of

    const QStringList abc{"a:Alpha", "b:Beta", "c:Gamma"};
    // By plain character codes "beta 2" would go after "Gamma"; with case ignored it lands at row
    // 3, behind the selected row 2.
    QTest::newRow("a new name sorts in, whatever its case")
        << abc << "b"
        << "put n:beta 2" << QStringList{"Default", "Alpha", "Beta", "beta 2", "Gamma"} << 2 << "insert";
    // Digits are compared one by one, not as numbers: "1" comes before "9".
    QTest::newRow("a name ending in 10 before one ending in 9")
        << QStringList{"p9:Profile 9"} << "default"
        << "put p10:Profile 10" << QStringList{"Default", "Profile 10", "Profile 9"} << 0 << "insert";
    // U+00C9 is greater than the code of any ASCII letter; an order by language rules would put
    // this name before "Zed".
    QTest::newRow("a name starting with a non-ASCII letter after all ASCII ones")
        << QStringList{"z:Zed"} << "default" << QString::fromUtf8("put e:\u00c9clair")
        << QStringList{"Default", "Zed", QString::fromUtf8("\u00c9clair")} << 0 << "insert";
    QTest::newRow("an equal name goes after the names equal to it")
        << QStringList{"t1:Trip", "z:Zed"} << "t1"
        << "put t2:TRIP" << QStringList{"Default", "Trip", "TRIP", "Zed"} << 1 << "insert";
    // A blank, "!" and "0" have lower codes than the letters, so these names would come before
    // "Default" if it were sorted with them.
    QTest::newRow("Built-in stays first before names that sort earlier")
        << QStringList{"x:!urgent", "y:0 start"} << "default"
        << "put w:  spaced" << QStringList{"Default", "  spaced", "!urgent", "0 start"} << 0 << "insert";
    QTest::newRow("names that need escaping are shown as typed, in byte order")
        << QStringList{"h:<b>bold</b>", "t:Tab\there"} << "default"
        << "put q:\"quoted\" \\ back"
        << QStringList{"Default", "\"quoted\" \\ back", "<b>bold</b>", "Tab\there"} << 0 << "insert";
    QTest::newRow("a save under the same name changes its row alone")
        << abc << "b"
        << "put b:Beta" << QStringList{"Default", "Alpha", "Beta", "Gamma"} << 2 << "data";
    QTest::newRow("a rename that keeps its place changes its row alone")
        << abc << "b"
        << "put b:Bravo" << QStringList{"Default", "Alpha", "Bravo", "Gamma"} << 2 << "data";
    QTest::newRow("a rename moves the row down, the selection with it")
        << abc << "a"
        << "put a:Omega" << QStringList{"Default", "Beta", "Gamma", "Omega"} << 3 << "move";
    QTest::newRow("a rename moves the row up, the selection with it")
        << abc << "c"
        << "put c:Aardvark" << QStringList{"Default", "Aardvark", "Alpha", "Beta"} << 1 << "move";
    // Qt counts the target of a move before the row is taken out: row 2 of four goes in front of
    // row 4 and ends as row 3.
    QTest::newRow("a rename to the end of the list")
        << abc << "b"
        << "put b:Zulu" << QStringList{"Default", "Alpha", "Gamma", "Zulu"} << 3 << "move";
    // The selection follows the id, so the row of "c" goes from 3 to 2.
    QTest::newRow("a delete removes its row; the selection stays where it was")
        << abc << "c"
        << "remove b" << QStringList{"Default", "Alpha", "Gamma"} << 2 << "remove";
    QTest::newRow("the deleted profile was selected: no row is")
        << abc << "b"
        << "remove b" << QStringList{"Default", "Alpha", "Gamma"} << -1 << "remove";
    // Two entries share the id "default" here, so the selected row cannot be found by id alone:
    // row 0 has to win over row 1.
    QTest::newRow("a stored profile with the built-in id stays behind it and is never selected")
        << QStringList{"default:default", "a:Alpha"} << "default"
        << "remove a" << QStringList{"Default", "default"} << 0 << "remove";
    // "none" matches no signal name below, so no insert, removal or move is expected.
    QTest::newRow("the built-in entry is never removed")
        << abc << "default"
        << "remove default" << QStringList{"Default", "Alpha", "Beta", "Gamma"} << 0 << "none";
}

void ProfileListTest::oneRowChanges_keepTheOrderAndTheSelection() {
    QFETCH(QStringList, listed);
    QFETCH(QString, selected);
    QFETCH(QString, change);
    QFETCH(QStringList, names);
    QFETCH(int, selectedRow);
    QFETCH(QString, signalled);

    // Declared before the list that is built on it, so it is destroyed after it.
    kc::ui::testing::FakeBridge bridge;
    ProfileList list(bridge, QStringLiteral("q4800"));
    std::vector<ProfileSummary> summaries;
    for (const QString& entry : listed)
        summaries.push_back(stored(entry));
    QVERIFY(showListing(list, bridge, summaries));
    list.setSelectedId(selected);

    // The spies start after the listing and the selection, so they count the signals of the one
    // change alone.
    QSignalSpy reset(&list, &ProfileList::modelReset);
    QSignalSpy inserted(&list, &ProfileList::rowsInserted);
    QSignalSpy removed(&list, &ProfileList::rowsRemoved);
    QSignalSpy moved(&list, &ProfileList::rowsMoved);
    QSignalSpy data(&list, &ProfileList::dataChanged);
    // mid(4) drops "put " and mid(7) drops "remove ".
    if (change.startsWith(QLatin1String("put ")))
        list.put(stored(change.mid(4)));
    else
        list.remove(change.mid(7));

    QCOMPARE(shownNames(list), names);
    QCOMPARE(list.selectedRow(), selectedRow);
    if (selectedRow >= 0)
        QVERIFY(list.index(selectedRow).data(ProfileList::SelectedRole).toBool());
    // Checks the rows that must not be selected too, which catches a second row with the same id.
    for (int row = 0; row < list.rowCount(); ++row)
        QCOMPARE(list.index(row).data(ProfileList::SelectedRole).toBool(), row == selectedRow);
    QCOMPARE(list.index(0).data(ProfileList::IdRole).toString(), QStringLiteral("default"));
    QCOMPARE(reset.size(), 0); // never a new list
    QCOMPARE(inserted.size(), signalled == QLatin1String("insert") ? 1 : 0);
    QCOMPARE(removed.size(), signalled == QLatin1String("remove") ? 1 : 0);
    QCOMPARE(moved.size(), signalled == QLatin1String("move") ? 1 : 0);
    // Only a change in place has to report dataChanged; for the other kinds its count is left
    // open.
    if (signalled == QLatin1String("data"))
        QVERIFY(!data.isEmpty());
}

void ProfileListTest::rows_sayWhatTheyAre() {
    kc::ui::testing::FakeBridge bridge;
    ProfileList list(bridge, QStringLiteral("q4800"));
    QVERIFY(showListing(list, bridge, {stored(QStringLiteral("a:Alpha"))}));
    // These indexes hold until the rows are replaced; after the second listing the test asks for a
    // new one.
    const QModelIndex builtIn = list.index(0);
    const QModelIndex alpha = list.index(1);
    QCOMPARE(builtIn.data(ProfileList::MarkRole).toString(), QStringLiteral("Built-in"));
    QVERIFY(alpha.data(ProfileList::MarkRole).toString().isEmpty());
    QCOMPARE(builtIn.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Default, Built-in"));
    QCOMPARE(alpha.data(Qt::ToolTipRole).toString(), QStringLiteral("Alpha"));
    // The unsaved mark shows on the selected entry, so the selection is set first.
    list.setSelectedId(QStringLiteral("a"));
    list.setUnsavedMark(true, QStringLiteral("unsaved changes"));
    QVERIFY(alpha.data(ProfileList::UnsavedRole).toBool());
    QVERIFY(!builtIn.data(ProfileList::UnsavedRole).toBool());
    QCOMPARE(alpha.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Alpha, ") + QStringLiteral("unsaved changes"));
    // A listing replaces the rows in one step and keeps the mark on the selected entry.
    bridge.setAutoAnswer(QStringLiteral("list_profiles"),
                         kc::ui::testing::profileListAnswer(
                             {stored(QStringLiteral("b:Beta")), stored(QStringLiteral("a:Alpha"))}));
    // With the automatic answer set, refresh needs no answer by hand; its callback may come later,
    // so the test waits for it.
    QSignalSpy reset(&list, &ProfileList::modelReset);
    bool done = false;
    list.refresh([&] { done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(reset.size(), 1);
    // A listing is shown in the order it was answered, Beta before Alpha, while put sorts. "a"
    // goes from row 1 to row 2 and takes selection and mark along.
    QCOMPARE(shownNames(list), (QStringList{"Default", "Beta", "Alpha"}));
    QCOMPARE(list.selectedRow(), 2);
    QVERIFY(list.index(2).data(ProfileList::UnsavedRole).toBool());
}

// The .moc file has to be included after the class, because the code in it needs the full
// definition.
QTEST_MAIN(ProfileListTest)
#include "profile_list_test.moc"
