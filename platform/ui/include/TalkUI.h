// The talk UI: the favourites pool.
#pragma once

bool TalkUI_OpenPool(bool flag);
