#pragma once
// Below every stage: includes nothing of modcompiler/.
