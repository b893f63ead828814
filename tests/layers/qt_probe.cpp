// Compiled against each layer above the platform: it must not build, since only the
// platform layer sees Qt's headers. With Qt linked in it builds, which shows that the
// include itself is sound and nothing else makes the probe fail.
#include <QWidget>

int QtProbeWidgetSize() { return static_cast<int>(sizeof(QWidget)); }
