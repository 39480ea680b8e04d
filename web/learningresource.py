"""What the page is, for the places that describe it: its name and
description, which the installable folder's manifest and the learning
platform's package show too, and the metadata that portals for educational
resources read from the page itself."""

NAME = {"de": "Vendrik – stehende Wellen", "en": "Vendrik – standing waves"}
DESCRIPTION = {"de": "Zeigt, wie aus einer Welle und ihrer Reflexion eine stehende Welle entsteht",
               "en": "Watch a standing wave arise from a wave and its reflection"}
KEYWORDS = ["stehende Welle", "Reflexion", "Knoten", "Bauch", "Eigenschwingung"]
LICENSE = "https://www.gnu.org/licenses/gpl-3.0.html"
# Concepts of the vocabularies the portals share, each by the address it is published under.
SIMULATION = "https://w3id.org/kim/hcrt/simulation"
PHYSICS = "http://w3id.org/kim/schulfaecher/s1022"
LEVELS = ["https://w3id.org/kim/educationalLevel/level_2", "https://w3id.org/kim/educationalLevel/level_3"]


def metadata():
    """The page as a learning resource, in schema.org terms as the German
    profile for educational resources uses them. The page has no address of
    its own wherever it is copied to, so its id is the empty reference: the
    address it is opened from."""
    return {
        "@context": ["https://w3id.org/kim/amb/context.jsonld", {"@language": "de"}],
        "id": "",
        "type": ["LearningResource"],
        "name": NAME["de"],
        "description": DESCRIPTION["de"],
        "inLanguage": ["de", "en"],
        "license": {"id": LICENSE},
        "learningResourceType": [{"id": SIMULATION}],
        "about": [{"id": PHYSICS}],
        "educationalLevel": [{"id": level} for level in LEVELS],
        "keywords": KEYWORDS,
        "isAccessibleForFree": True,
    }
