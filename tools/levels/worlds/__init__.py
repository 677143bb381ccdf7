"""All sixty levels, in order."""

from worlds import lake, meadow, orchard, peak, sunset, woods

LEVELS = meadow.LEVELS + woods.LEVELS + lake.LEVELS + orchard.LEVELS + sunset.LEVELS + peak.LEVELS
