#pragma once
// The folder tree's image list: a closed and an open folder, each plain (yellow), red and
// green. An item shows its image while it is not selected and its selected image while it is.
#include <QIcon>

#include "framework/image_list.h"

class FolderImages {
public:
    enum Image { Closed, ClosedRed, ClosedGreen, Open, OpenRed, OpenGreen, kCount };

    // The list of 16 by 16 pixels with the six bitmaps in the order of the images.
    void Load();
    // One icon of the two images: the first drawn normally, the second while selected.
    QIcon Icon(int image, int selectedImage);

private:
    CImageList m_list;
};
