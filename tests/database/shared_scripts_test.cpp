#include "tests/database/databases.h"
#include "tests/database/shared_scripts.h"

#include <thread>

using namespace Qt::StringLiterals;

namespace kelvane::testing {

namespace {

ScriptEnvironment asMaker() {
    ScriptEnvironment environment;
    environment.variables.insert(u"PGPASSWORD"_s, u"kelvane"_s);
    return environment;
}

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

TEST_F(SharedScripts, ANewDatabaseThatAnotherRunHasFilledIsKept) {
    // Between the making of the database and the next look at it.
    const auto found = newName();
    QFile program(folder.filePath(u"psql"_s));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\nPATH=${PATH#*:}\necho >>\"$0.calls\"\nstatus=0\npsql \"$@\" || status=$?\n"
                  "[ \"$(wc -l <\"$0.calls\")\" != 2 ] || \"$MAKE\" \"$ADDRESS\" >&2\nexit $status\n");
    program.close();
    ASSERT_TRUE(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ScriptEnvironment environment;
    environment.variables.insert(u"PATH"_s, folder.path() + u':' + environment.variables.value(u"PATH"_s));
    environment.variables.insert(u"MAKE"_s, sourceFile(u"database/postgresql/make.sh"_s));
    environment.variables.insert(u"ADDRESS"_s, address(found));
    const auto outcome =
        runScript(sourceFile(u"database/postgresql/make.sh"_s), {address(found)}, environment);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.output, QString());
    EXPECT_EQ(version(found), u"5"_s);

    // And before this run fails.
    const auto failed = newName();
    replace(u"upgrade.sh"_s,
            "#!/bin/sh\n\"" + sourceFile(u"database/postgresql/make.sh"_s).toUtf8() + "\" \"$2\"\nexit 1\n");
    EXPECT_EQ(runCopy(u"make.sh"_s, {address(failed)}).code, 1);
    EXPECT_EQ(version(failed), u"5"_s);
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
    demo();
    // It has to see that the other databases are demonstrations too.
    answer(u"postgres"_s,
           u"create role maker login createdb createrole password 'kelvane' in role kelvane_login"_s);
    const auto name = u"it's \"ours\" é"_s;
    const auto place = address(name, u"maker"_s);
    const auto script = sourceFile(u"database/postgresql/%1.sh"_s);
    const auto outcome = runScript(script.arg(u"make"_s), {place, u"--demo"_s, u"--owner=lab"_s}, asMaker());
    EXPECT_EQ(outcome.code, 0) << outcome.output.toStdString();
    answer(u"postgres"_s, u"revoke kelvane_login from maker"_s);
    const auto open = runScript(script.arg(u"check"_s), {place}, asMaker());
    EXPECT_EQ(open.code, 1);
    EXPECT_EQ(open.output,
              u"too much: everybody may store large objects (lo_creat, lo_create, lo_from_bytea, lo_put, "
              "lowrite); the administrator of the server can revoke it\n"_s);
    answer(name,
           u"revoke execute on function lo_creat, lo_create, lo_from_bytea, lo_put, lowrite from public"_s);
    const auto check = runScript(script.arg(u"check"_s), {place}, asMaker());
    EXPECT_EQ(check.code, 0) << check.output.toStdString();
    EXPECT_EQ(states(name, {u"insert into mt.calibration (mtag) values ('1301')"_s}, {u"jdoe"_s}),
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
        "grant create on schema public to public; drop trigger rights_follow on mt.dbconfig; "
        "drop policy deleted_rows on mt.hvm_kv_task_inuse; "
        "alter table mt.hvm_kv_task_assets disable row level security"_s);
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

} // namespace kelvane::testing
