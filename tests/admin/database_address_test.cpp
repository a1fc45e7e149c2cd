#include "admin/database_address.h"
#include "admin/failure.h"
#include "testkit/fixtures.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kelvane::testing {

using admin::databaseAddress;

namespace {

QString refusalOf(const QString& text) {
    try {
        databaseAddress(text);
        return {};
    } catch (const admin::Failure& failure) {
        EXPECT_EQ(failure.status, 2);
        return failure.text;
    }
}

} // namespace

TEST(DatabaseAddress, AFolderBecomesAnAbsolutePath) {
    const OwnFolder folder;
    const auto address = databaseAddress(u"it's here/"_s);
    EXPECT_FALSE(address.isServer);
    EXPECT_EQ(address.text, QDir::currentPath() + u"/it's here"_s);
    EXPECT_EQ(databaseAddress(u"/srv/kelvane/database"_s).text, u"/srv/kelvane/database"_s);
}

TEST(DatabaseAddress, AnAddressOfAServerIsReadAsTheServersOwnProgramsReadIt) {
    const auto network =
        databaseAddress(u"postgresql://ann@db.example.org:5433/kelvane?sslrootcert=/etc/site.crt"_s);
    EXPECT_TRUE(network.isServer);
    EXPECT_FALSE(network.isSocket());
    EXPECT_EQ(network.host, u"db.example.org"_s);
    EXPECT_EQ(network.port, u"5433"_s);
    EXPECT_EQ(network.database, u"kelvane"_s);
    EXPECT_EQ(network.sslMode, QString());
    EXPECT_EQ(network.rootCertificate, u"/etc/site.crt"_s);

    const auto socket = databaseAddress(u"postgresql://ann@/kelvane?host=%2Fsrv%2Fit%27s%20run"_s);
    EXPECT_TRUE(socket.isSocket());
    EXPECT_EQ(socket.host, u"/srv/it's run"_s);
    EXPECT_EQ(socket.port, u"5432"_s);

    EXPECT_EQ(databaseAddress(u"postgresql:///kelvane"_s).host, u"/var/run/postgresql"_s);
    EXPECT_EQ(databaseAddress(u"postgresql://h/kelvane?sslmode=require"_s).sslMode, u"require"_s);
}

TEST(DatabaseAddress, APasswordInItIsRefusedAndNotRepeated) {
    for (const auto& text :
         {u"postgresql://ann:geheim@host/kelvane"_s, u"postgresql://ann:geheim@/kelvane"_s,
          u"postgresql://ann@host/kelvane?password=geheim"_s,
          u"postgresql://host/kelvane?sslpassword=geheim"_s, u"postgresql://ann:geheim@host:x y/kelvane"_s}) {
        const auto refusal = refusalOf(text);
        EXPECT_TRUE(refusal.contains(u"can be read by everybody"_s)) << text.toStdString();
        EXPECT_FALSE(refusal.contains(u"geheim"_s));
    }
}

TEST(DatabaseAddress, WhatCantBeUnderstoodIsRefused) {
    EXPECT_EQ(refusalOf(QString()), u"the address is empty"_s);
    EXPECT_TRUE(refusalOf(u"postgresql://host"_s).startsWith(u"the address names no database"_s));
    EXPECT_TRUE(refusalOf(u"postgresql://host/db?colour=red"_s).contains(u"colour"_s));
    EXPECT_TRUE(refusalOf(u"postgresql://[::1/db"_s).startsWith(u"the address can't be understood"_s));
}

} // namespace kelvane::testing
