// Configuration sections (wParam of BROAD_MSG_CONFIG_CHANGE) of the media
// managers, and the wallpaper broadcast.
#pragma once

#ifndef ST_RING
#define ST_RING 53
#endif
#ifndef ST_WALLPAPER
#define ST_WALLPAPER 86
#endif
#ifndef ST_CONTACT_IMAGE
#define ST_CONTACT_IMAGE 88
#endif

#ifndef WALLPAPER_CHANGED
#define WALLPAPER_CHANGED 0x0527
#endif
