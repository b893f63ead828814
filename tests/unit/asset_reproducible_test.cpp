// The drawing program gives the same bytes on every run, and those are the committed
// files: a picture changed in code but not regenerated (or the reverse) fails here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const char* const kFiles[] = {"Img_fon.jpg", "Img_kepler.jpg", "Image1.gif", "Image2.gif", "Image3.jpg", "Image4.jpg",
                              "Image5.jpg",  "Image6.gif",     "Image7.jpg", "Image9.gif", "MAINICON.ico"};

// The build tree keeps the tool in tools/draw_pictures next to tests/; the variable
// overrides that for other layouts.
QString DrawPicturesProgram()
{
    const QByteArray overridden = qgetenv("KEPLER_DRAW_PICTURES");
    if (!overridden.isEmpty()) return QString::fromLocal8Bit(overridden);
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(self).dir().filePath(QStringLiteral("../tools/draw_pictures/draw_pictures"));
}

// assets/ of the source tree this test was compiled from, named by the build: a package
// build maps the source path out of __FILE__ (-ffile-prefix-map).
QString CommittedAssets()
{
    return QStringLiteral(KEPLER_ASSET_DIR);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AssetReproducible, TwoRunsMatchEachOtherAndTheCommittedFiles)
{
    const QString program = DrawPicturesProgram();
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "drawing program not built: " << program.toStdString();
    QTemporaryDir first, second;
    for (const QTemporaryDir* dir : {&first, &second}) {
        QProcess run;
        run.start(program, {dir->path()});
        ASSERT_TRUE(run.waitForFinished(60000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }
    const QDir committed(CommittedAssets());
    for (const char* name : kFiles) {
        const QString file = QString::fromLatin1(name);
        const QByteArray a = Read(QDir(first.path()).filePath(file));
        ASSERT_FALSE(a.isEmpty()) << name;
        EXPECT_EQ(a, Read(QDir(second.path()).filePath(file))) << name << " differs between runs";
        EXPECT_EQ(a, Read(committed.filePath(file))) << name << " differs from assets/; run tools/regenerate-assets.sh";
    }
}

}  // namespace
