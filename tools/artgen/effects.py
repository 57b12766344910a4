"""placeholder"""


def generate(out):
    pass
