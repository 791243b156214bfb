#include "PictureLocation.h"

int lastShippedPictureLevel(std::string_view language) {
    return language == "ru" ? 36 : 6;
}

std::string pictureFileName(std::string_view language, const std::string& pictureName) {
    return language == "it" ? pictureName + ".jpg" : pictureName;
}

bool isPlainPictureName(std::string_view pictureName) {
    return !pictureName.empty() && pictureName != "." && pictureName != ".." &&
           pictureName.find_first_of("/\\") == std::string_view::npos;
}
