#include "tests/database/databases.h"
#include "tests/database/script_server.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace kelvane::testing {

namespace {

class SharedScripts : public ScriptServer {
  protected:
    /// All definitions, rights and rows of a database, as text.
    static QString contentOfServer(const QString& database) {
        QProcess process;
        process.start(u"pg_dump"_s, {u"-w"_s, u"-d"_s, address(database)});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        auto lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
        lines.removeIf(
            [](const QString& line) { return line.startsWith(u'\\') || line.startsWith(u"-- "_s); });
        lines.sort(); // the server gives rights in no order
        return lines.join(u'\n');
    }
    static QString version(const QString& database) {
        return answer(database, u"select max(number) from kelvane.upgrades"_s);
    }
    static int databases() { return answer(u"postgres"_s, u"select count(*) from pg_database"_s).toInt(); }

    /// A copy of the scripts, to add to.
    QString copyOfScripts() const {
        const auto copy = folder.filePath(u"it's a copy"_s);
        if (!QFileInfo::exists(copy))
            QProcess::execute(u"cp"_s, {u"-r"_s, sourceFile(u"database"_s), copy});
        return copy + u"/postgresql"_s;
    }
    void write(const QString& file, const QByteArray& text) const {
        QFile script(copyOfScripts() + u'/' + file);
        EXPECT_TRUE(script.open(QIODevice::Append));
        script.write(text);
    }
    Outcome runCopy(const QString& script, const QStringList& arguments) const {
        return runScript(copyOfScripts() + u'/' + script, arguments);
    }

    QTemporaryDir folder;
};

/// The same for the copies and the checks of a database: a suite of its own, which runs beside the other.
using SharedCopies = SharedScripts;

} // namespace

TEST_F(SharedScripts, MakeMakesADatabaseThatSortsByCodesAndIsClosedToOthers) {
    const auto name = newName();
    const auto outcome = run(u"make.sh"_s, {address(name)});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.output, QString());
    EXPECT_EQ(
        answer(
            name,
            u"select pg_encoding_to_char(encoding), datcollate, datctype, "
            "has_database_privilege('public', oid, 'connect'), has_database_privilege('public', oid, 'temp') "
            "from pg_database where datname = current_database()"_s),
        u"UTF8|C|C.UTF-8|f|f"_s);
    EXPECT_EQ(answer(name, u"select count(*) from mt.inventory"_s), u"0"_s);
    EXPECT_EQ(answer(name, u"select procedit from mt.dbconfig"_s), u"4"_s);
    EXPECT_EQ(version(name), u"5"_s);
}

TEST_F(SharedScripts, ASecondRunChangesNothing) {
    const auto name = demo();
    const auto before = contentOfServer(name);
    EXPECT_EQ(run(u"upgrade.sh"_s, {address(name)}).output, QString());
    EXPECT_EQ(run(u"make.sh"_s, {address(name), u"--demo"_s}).output,
              u"make.sh: %1 holds a database already; its data is left as it is\n"_s.arg(address(name)));
    EXPECT_EQ(contentOfServer(name), before);
}

TEST_F(SharedScripts, TwoMakesAtOnceDoTheWorkOnce) {
    const auto name = newName();
    const auto other = newName();
    Outcome outcomes[3];
    std::thread first([&] { outcomes[0] = run(u"make.sh"_s, {address(name), u"--demo"_s}); });
    std::thread second([&] { outcomes[1] = run(u"make.sh"_s, {address(name), u"--demo"_s}); });
    std::thread third([&] { outcomes[2] = run(u"make.sh"_s, {address(other), u"--demo"_s}); });
    first.join();
    second.join();
    third.join();
    for (const auto& outcome : outcomes)
        EXPECT_EQ(outcome.code, 0) << outcome.output.toStdString();
    for (const auto& made : {name, other}) {
        EXPECT_EQ(answer(made, u"select count(*) from mt.userlist"_s), u"8"_s);
        EXPECT_EQ(run(u"check.sh"_s, {address(made)}).code, 0);
    }
}

TEST_F(SharedScripts, ADatabaseThatFailsIsRemovedAgain) {
    const auto name = newName();
    const auto before = databases();
    write(u"0004-settings.sql"_s, "\ninsert into no_such_table values (1);\n");
    const auto outcome = runCopy(u"make.sh"_s, {address(name)});
    EXPECT_NE(outcome.code, 0);
    EXPECT_TRUE(outcome.output.contains(u"no_such_table"_s)) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(u"nothing was changed"_s));
    EXPECT_EQ(databases(), before);
}

TEST_F(SharedScripts, AnEmptyDatabaseIsFilledAndOneWithOtherThingsIsLeftAlone) {
    const auto empty = newName();
    answer(u"postgres"_s,
           u"create database %1 template template0 lc_collate 'C' lc_ctype 'C.UTF-8'"_s.arg(empty));
    EXPECT_EQ(run(u"make.sh"_s, {address(empty)}).output, QString());
    EXPECT_EQ(version(empty), u"5"_s);

    const auto taken = newName();
    answer(u"postgres"_s,
           u"create database %1 template template0 lc_collate 'C' lc_ctype 'C.UTF-8'"_s.arg(taken));
    answer(taken, u"create schema mt; create table mt.inventory (x text)"_s);
    const auto before = contentOfServer(taken);
    EXPECT_TRUE(run(u"make.sh"_s, {address(taken)}).output.contains(u"nothing was changed"_s));
    EXPECT_EQ(contentOfServer(taken), before);

    const auto german = newName();
    answer(u"postgres"_s, u"create database %1 template template0 lc_collate 'C.UTF-8'"_s.arg(german));
    EXPECT_TRUE(run(u"make.sh"_s, {address(german)}).output.contains(u"LC_COLLATE C"_s));
}

TEST_F(SharedScripts, ArgumentsThatMakeNoSenseAreRefused) {
    const auto before = databases();
    for (const auto& script : {u"make.sh"_s, u"upgrade.sh"_s, u"check.sh"_s}) {
        for (const auto& arguments : {QStringList{},
                                      {u"/some/folder"_s},
                                      {u"postgresql://host"_s},
                                      {u"postgresql://host/"_s},
                                      {u"postgresql://user:secret@host/x"_s},
                                      {u"postgresql://host/x?password=secret"_s},
                                      {u"postgresql://host/x?host=y&dbname=z"_s},
                                      {address(u"x"_s), u"--unknown"_s},
                                      {address(u"x"_s), address(u"y"_s)}}) {
            const auto outcome = run(script, arguments);
            EXPECT_NE(outcome.code, 0) << script.toStdString() << arguments.join(u' ').toStdString();
            EXPECT_TRUE(outcome.output.startsWith(script + u": "_s)) << outcome.output.toStdString();
            EXPECT_FALSE(outcome.output.contains(u"secret"_s)) << outcome.output.toStdString();
        }
    }
    EXPECT_NE(run(u"make.sh"_s, {address(u"x"_s), u"--demo"_s, u"--day=2026-02-30"_s}).code, 0);
    EXPECT_EQ(databases(), before);
}

TEST_F(SharedScripts, ARoleThatIsNoSuperuserMakesAnUsableDatabaseOfAnyName) {
    answer(u"postgres"_s, u"create role maker login createdb createrole password 'kelvane'"_s);
    ScriptEnvironment environment;
    environment.variables.insert(u"PGPASSWORD"_s, u"kelvane"_s);
    const auto place = address(u"it's \"ours\" é"_s, u"maker"_s);
    const auto outcome = runScript(sourceFile(u"database/postgresql/make.sh"_s),
                                   {place, u"--demo"_s, u"--owner=lab"_s}, environment);
    EXPECT_EQ(outcome.code, 0) << outcome.output.toStdString();
    const auto check = runScript(sourceFile(u"database/postgresql/check.sh"_s), {place}, environment);
    EXPECT_EQ(check.code, 0) << check.output.toStdString();
    EXPECT_EQ(
        states(u"it's \"ours\" é"_s, {u"insert into mt.calibration (mtag) values ('1301')"_s}, {u"jdoe"_s}),
        QStringList{u"00000"_s});
    answer(u"postgres"_s, u"drop database \"it's \"\"ours\"\" é\" with (force); drop role maker"_s);
}

TEST_F(SharedScripts, AFurtherOwnerGetsTablesRightsAndARangeOfNumbers) {
    const auto name = demo();
    EXPECT_EQ(run(u"upgrade.sh"_s, {address(name), u"--owner=lab"_s}).output, QString());
    EXPECT_EQ(run(u"upgrade.sh"_s, {address(name), u"--owner=lab"_s}).output, QString());
    EXPECT_EQ(answer(name, u"select kelvane.set_account('tester', 'LAB', 1)"_s), u"t"_s);
    answer(
        name,
        u"select kelvane.set_password('tester', 'kelvane'); insert into lab.inventory (mtag, i4201) values ('l1', 'L-1')"_s);
    EXPECT_EQ(
        answer(name,
               u"insert into lab.calibration (mtag) values ('l1'); select ctag, c2339 from lab.calibration"_s,
               {u"tester"_s}),
        u"4000001|1"_s);
    EXPECT_EQ(run(u"check.sh"_s, {address(name)}).code, 0);
    for (const auto& owner : {u"user"_s, u"a b"_s, u"x'y"_s, u"LAB"_s, u"kelvane"_s, u"1st"_s})
        EXPECT_NE(run(u"upgrade.sh"_s, {address(name), u"--owner="_s + owner}).code, 0)
            << owner.toStdString();
    answer(name, u"select kelvane.remove_account('tester')"_s);
}

TEST_F(SharedScripts, WhatWasRemovedComesBackAndAMissingColumnIsNamed) {
    const auto name = demo();
    const auto before = contentOfServer(name);
    answer(
        name,
        u"drop index mt.valfield_list; drop table std.repair; drop function dialect.locate; "
        "drop trigger calibration_marks_new on abc.calibration; drop view sys.syscolumn; "
        "alter table mt.segregate drop constraint segregate_i4240_key; drop operator dialect.= (text, "
        "integer); "
        "revoke select on mt.dbconfig from kelvane_level_1; grant update on mt.userlist to kelvane_level_0; "
        "grant create on schema public to public; drop trigger rights_follow on mt.dbconfig"_s);
    EXPECT_EQ(run(u"upgrade.sh"_s, {address(name)}).output, QString());
    EXPECT_EQ(contentOfServer(name), before);

    answer(
        name,
        u"alter table mt.customiz drop column tooltip; alter table mt.valfield alter column val type text"_s);
    const auto outcome = run(u"upgrade.sh"_s, {address(name)});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(
        outcome.output,
        u"not as in a new database: mt.customiz.tooltip\nnot as in a new database: mt.valfield.val\n"_s);
}

TEST_F(SharedScripts, WhatASiteHasAddedStays) {
    const auto name = demo();
    answer(name,
           u"create table mt.site (x text); alter table mt.inventory add column i4299 date; "
           "create index site_index on mt.inventory (i4299); create role report login; grant connect on "
           "database %1 to report; "
           "grant usage on schema mt to report; grant select on mt.inventory to report"_s.arg(name));
    EXPECT_EQ(run(u"upgrade.sh"_s, {address(name)}).output, QString());
    EXPECT_EQ(
        answer(
            name,
            u"select has_table_privilege('report', 'mt.inventory', 'select'), to_regclass('mt.site'), to_regclass('mt.site_index')"_s),
        u"t|mt.site|mt.site_index"_s);
    EXPECT_EQ(run(u"check.sh"_s, {address(name)}).code, 0);
    answer(name, u"drop owned by report; drop role report"_s);
}

TEST_F(SharedScripts, AStepThatFailsLeavesTheDatabaseAsItWasBeforeIt) {
    const auto name = demo();
    write(u"0006-good.sql"_s, "alter table mt.segregate add column good sys.\"CHAR\";\n");
    write(
        u"0007-bad.owner.sql"_s,
        "alter table :owner.inventory add column bad sys.\"CHAR\";\nselect 1 / (:'owner' <> 'abc')::int;\n");
    write(u"0008-later.sql"_s, "alter table mt.segregate add column later sys.\"CHAR\";\n");
    const auto failed = runCopy(u"upgrade.sh"_s, {address(name)});
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(
        failed.output.endsWith(u"upgrade.sh: postgresql/0007-bad.owner.sql failed; %1 is of version 6, "
                               "as it was before that step\n"_s.arg(address(name))))
        << failed.output.toStdString();
    EXPECT_EQ(version(name), u"6"_s);
    EXPECT_EQ(
        answer(
            name,
            u"select string_agg(column_name::text, ' ') from sys.syscolumn where column_name in ('good', 'bad', 'later')"_s),
        u"good"_s);

    QFile::remove(copyOfScripts() + u"/0007-bad.owner.sql"_s);
    write(u"0007-bad.owner.sql"_s, "alter table :owner.inventory add column bad sys.\"CHAR\";\n");
    EXPECT_EQ(runCopy(u"upgrade.sh"_s, {address(name)}).output, QString());
    EXPECT_EQ(version(name), u"8"_s);
    EXPECT_EQ(answer(name, u"select count(*) from information_schema.columns where column_name = 'bad'"_s),
              u"3"_s);
    EXPECT_EQ(runCopy(u"check.sh"_s, {address(name)}).code, 0);

    // A column of an upgrade is missed like any other.
    answer(name, u"alter table mt.segregate drop column good"_s);
    EXPECT_EQ(runCopy(u"upgrade.sh"_s, {address(name)}).output,
              u"not as in a new database: mt.segregate.good\n"_s);

    const auto refused = run(u"upgrade.sh"_s, {address(name)});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.output,
              u"upgrade.sh: %1 is of version 8, and these scripts end at 5; update the program; "
              "nothing was changed\n"_s.arg(address(name)));
}

TEST_F(SharedScripts, TheHistoryNamesTheProgramThatCarriedAStepOut) {
    const auto name = newName();
    const auto scripts = copyOfScripts();
    ScriptEnvironment environment;
    environment.variables.insert(u"KELVANE_VERSION"_s, u"1.2.3"_s);
    ASSERT_TRUE(QFile::rename(scripts + u"/0005-program-of-an-upgrade.sql"_s, scripts + u"/later"_s));
    ASSERT_EQ(runScript(scripts + u"/make.sh"_s, {address(name)}, environment).code, 0);
    EXPECT_EQ(version(name), u"4"_s);

    ASSERT_TRUE(QFile::rename(scripts + u"/later"_s, scripts + u"/0005-program-of-an-upgrade.sql"_s));
    EXPECT_EQ(runScript(scripts + u"/upgrade.sh"_s, {address(name)}, environment).output, QString());
    EXPECT_EQ(
        answer(name,
               u"select string_agg(coalesce(program, 'none'), ' ' order by number) from kelvane.upgrades"_s),
        u"none none none none 1.2.3"_s);

    const auto made = newName();
    EXPECT_EQ(run(u"make.sh"_s, {address(made)}).code, 0);
    EXPECT_EQ(answer(made, u"select distinct program from kelvane.upgrades"_s),
              QStringLiteral(KELVANE_PROJECT_VERSION));
}

TEST_F(SharedCopies, CheckNamesWhatIsWrong) {
    const auto name = demo();
    const auto before = contentOfServer(name);
    const auto whole = run(u"check.sh"_s, {address(name)});
    EXPECT_EQ(contentOfServer(name), before) << "a check changes nothing";
    EXPECT_EQ(whole.code, 0);
    EXPECT_EQ(whole.output, u"%1 is of version 5, and whole.\n"_s.arg(address(name)));
    const std::pair<QString, QString> faults[] = {
        {u"drop table abc.repair"_s, u"missing: table abc.repair"_s},
        {u"alter table mt.customiz drop column tooltip"_s, u"missing: column mt.customiz.tooltip"_s},
        {u"drop function dialect.locate"_s, u"missing: function kelvane.dialect.locate(text,text)"_s},
        {u"alter table std.calibration disable trigger calibration_marks_new"_s,
         u"missing: trigger std.calibration.calibration_marks_new"_s},
        {u"revoke select on mt.dbconfig from kelvane_level_1"_s,
         u"missing: the right of kelvane_level_1 to SELECT on mt.dbconfig"_s},
        {u"grant create on schema public to public"_s,
         u"too much: the right of public to CREATE on public"_s},
        {u"update mt.userlist set mtlevel = 6 where mtuser = 'cnguyen'"_s,
         u"the login \"cnguyen\" is not in the groups of its user: "_s},
        {u"select setval('mt.calibration_ctag_seq', 1000003)"_s,
         u"the numbers of mt.calibration go on behind 1000003, and "_s},
        {u"drop index mt.calibration_current; update mt.calibration set c2339 = '1' where mtag = '1401'"_s,
         u"mt.calibration: 3 records of asset 1401 have the mark of the current one"_s},
        {u"delete from mt.calibration where ctag = (select min(ctag) from mt.calresults)"_s,
         u", which is not there"_s},
        {u"insert into mt.calibration (mtag) values ('nowhere')"_s,
         u"is of asset nowhere, which is not in the inventory"_s},
        {u"insert into mt.hvm_kv_task_assets values ('x', '1301')"_s,
         u"mt.hvm_kv_task_assets: 1 rows are of package x, which is not there"_s},
    };
    for (const auto& [fault, words] : faults) {
        const auto copy = demo();
        answer(copy, fault);
        const auto outcome = run(u"check.sh"_s, {address(copy)});
        EXPECT_EQ(outcome.code, 1) << fault.toStdString();
        EXPECT_TRUE(outcome.output.contains(words)) << outcome.output.toStdString();
    }
}

TEST_F(SharedCopies, ABackupIsPutBackWithItsRightsAndTheEarlierDatabaseIsKept) {
    const auto name = demo();
    const auto file = folder.filePath(u"it's a copy.dump"_s);
    const auto before = contentOfServer(name);
    EXPECT_EQ(run(u"backup.sh"_s, {address(name), file}).output, QString());
    struct stat entry {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &entry), 0);
    EXPECT_EQ(entry.st_mode & 0777U, 0600U);
    EXPECT_TRUE(run(u"backup.sh"_s, {address(name), file}).output.contains(u"exists already"_s));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "nothing else is left beside it";

    answer(name, u"delete from mt.hvm_kv_prompts; select kelvane.set_account('extra', 'MT', 1)"_s);
    const auto restored = run(u"restore.sh"_s, {file, address(name)});
    EXPECT_EQ(restored.code, 0);
    const auto kept = answer(u"postgres"_s,
                             u"select datname from pg_database where datname like '%1.before-%'"_s.arg(name));
    EXPECT_EQ(restored.output,
              u"What stood in %1 before is in the database \"%2\" of the same server.\n"_s.arg(address(name),
                                                                                               kept));
    EXPECT_EQ(contentOfServer(name), before);
    EXPECT_EQ(answer(kept, u"select count(*) from mt.hvm_kv_prompts"_s), u"0"_s);
    EXPECT_EQ(run(u"check.sh"_s, {address(name)}).code, 0);
    EXPECT_EQ(
        states(name, {u"delete from mt.valfield"_s, u"delete from mt.hvm_kv_task_inuse"_s}, {u"jdoe"_s}),
        (QStringList{u"42501"_s, u"00000"_s}));
    answer(u"postgres"_s, u"drop database \"%1\"; drop role extra"_s.arg(kept));
}

TEST_F(SharedCopies, ADatabaseOfAnotherServerComesBackWithItsLoginsAndNamesThem) {
    const auto name = demo();
    answer(name, u"select kelvane.set_account('gone', 'ABC', 1)"_s);
    const auto file = folder.filePath(u"copy"_s);
    ASSERT_EQ(run(u"backup.sh"_s, {address(name), file}).code, 0);
    answer(name, u"drop role gone"_s);
    const auto elsewhere = newName();
    EXPECT_EQ(run(u"restore.sh"_s, {file, address(elsewhere)}).output,
              u"These logins are new on the server and have no password yet:\ngone\n"_s);
    EXPECT_EQ(answer(elsewhere, u"select kelvane.groups_of('gone')"_s),
              u"{kelvane_level_1,kelvane_login,kelvane_reads_abc,kelvane_records_abc}"_s);
    answer(elsewhere, u"select kelvane.remove_account('gone')"_s);
}

TEST_F(SharedCopies, RestoreIsRefusedWhileSomebodyUsesTheDatabaseAndForWhatIsNoCopy) {
    const auto name = demo();
    const auto file = folder.filePath(u"copy"_s);
    ASSERT_EQ(run(u"backup.sh"_s, {address(name), file}).code, 0);
    const auto before = databases();
    QProcess user;
    user.start(u"psql"_s, {u"-X"_s, u"-A"_s, u"-t"_s, u"-d"_s, address(name)});
    user.write("select 'here';\n");
    ASSERT_TRUE(user.waitForReadyRead(20000));
    const auto refused = run(u"restore.sh"_s, {file, address(name)});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.output,
              u"restore.sh: %1 is in use; log out everywhere and try again\n"_s.arg(address(name)));
    user.closeWriteChannel();
    user.waitForFinished();
    EXPECT_TRUE(run(u"restore.sh"_s, {sourceFile(u"README.md"_s), address(name)})
                    .output.contains(u"is no copy of a database"_s));
    QFile cut(file);
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    EXPECT_NE(run(u"restore.sh"_s, {file, address(name)}).code, 0);
    EXPECT_EQ(databases(), before) << "nothing is left behind";
}

} // namespace kelvane::testing
